#include "platform/TecladoX11.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#if defined(KV_CON_X11) && QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#define KV_TECLADO_X11 1
#endif

namespace {

#ifdef KV_TECLADO_X11

Display* pantallaDeQt() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// The lock as the keyboard extension shows it on its "Caps Lock" indicator;
// the locked modifiers when the keymap names no such indicator.
std::optional<bool> bloqueada(Display* d) {
    int opcode = 0, evento = 0, error = 0, mayor = XkbMajorVersion, menor = XkbMinorVersion;
    if (!XkbQueryExtension(d, &opcode, &evento, &error, &mayor, &menor)) return std::nullopt;
    const Atom nombre = XInternAtom(d, "Caps Lock", True);
    if (nombre != 0) {
        int indice = -1;
        Bool encendido = False;
        if (XkbGetNamedIndicator(d, nombre, &indice, &encendido, nullptr, nullptr) && indice >= 0) {
            unsigned int estado = 0;
            if (XkbGetIndicatorState(d, XkbUseCoreKbd, &estado) == Success)
                return (estado & (1u << unsigned(indice))) != 0;
            return encendido != False;
        }
    }
    XkbStateRec estado{};
    if (XkbGetState(d, XkbUseCoreKbd, &estado) != Success) return std::nullopt;
    return (estado.locked_mods & LockMask) != 0;
}

// The Caps Lock key down at this moment.
bool pulsada(Display* d) {
    const KeyCode tecla = XKeysymToKeycode(d, XK_Caps_Lock);
    if (tecla == 0) return false;
    char teclas[32] = {};
    XQueryKeymap(d, teclas);
    return (teclas[tecla / 8] & (1 << (tecla % 8))) != 0;
}

std::optional<bool> bloqMayusEn(Display* d) {
    if (!d) return std::nullopt;
    const std::optional<bool> r = bloqueada(d);
    if (r && *r) return true;
    if (pulsada(d)) return true;
    return r;
}

std::optional<int> botonesEn(Display* d) {
    if (!d) return std::nullopt;
    unsigned char mapa[256];
    const int n = XGetPointerMapping(d, mapa, int(sizeof mapa));
    if (n <= 0) return std::nullopt;
    return n;
}

// A display of its own for one question.
class PantallaAbierta {
public:
    explicit PantallaAbierta(const QByteArray& nombre) : d_(XOpenDisplay(nombre.constData())) {}
    ~PantallaAbierta() {
        if (d_) XCloseDisplay(d_);
    }
    PantallaAbierta(const PantallaAbierta&) = delete;
    PantallaAbierta& operator=(const PantallaAbierta&) = delete;
    Display* get() const { return d_; }

private:
    Display* d_;
};

#endif

} // namespace

namespace TecladoX11 {

#ifdef KV_TECLADO_X11

std::optional<bool> BloqMayus() {
    return bloqMayusEn(pantallaDeQt());
}

std::optional<int> BotonesRaton() {
    return botonesEn(pantallaDeQt());
}

void DarTeclado(const QWidget* ventana) {
    Display* d = pantallaDeQt();
    if (!d || !ventana || !ventana->isVisible()) return;
    // A window manager marks the root window; its own rules then decide.
    const Atom marca = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (marca != 0) {
        Atom tipo = 0;
        int formato = 0;
        unsigned long n = 0, resto = 0;
        unsigned char* datos = nullptr;
        const int r = XGetWindowProperty(d, DefaultRootWindow(d), marca, 0, 1, False, AnyPropertyType, &tipo, &formato,
                                         &n, &resto, &datos);
        if (datos) XFree(datos);
        if (r == Success && n > 0) return;
    }
    // Another program's window keeps the keyboard: only a focus that is
    // nobody's (the root window, none) or already the program's is taken.
    Window foco = None;
    int vuelta = 0;
    XGetInputFocus(d, &foco, &vuelta);
    if (foco != None && foco != PointerRoot && foco != DefaultRootWindow(d)) {
        bool propia = false;
        for (const QWindow* w : QGuiApplication::allWindows())
            if (w->handle() && Window(w->winId()) == foco) propia = true;
        if (!propia) return;
    }
    // The toolkit asks with the time of the last event it read; once the focus
    // has gone back to the root window as another window closed, the server
    // refuses a request that old. The current time is never refused.
    XSetInputFocus(d, Window(ventana->winId()), RevertToParent, CurrentTime);
    XFlush(d);
}

std::optional<bool> BloqMayusEnPantalla(const QByteArray& nombre) {
    const PantallaAbierta d(nombre);
    return bloqMayusEn(d.get());
}

std::optional<int> BotonesRatonEnPantalla(const QByteArray& nombre) {
    const PantallaAbierta d(nombre);
    return botonesEn(d.get());
}

#else

void DarTeclado(const QWidget*) {}
std::optional<bool> BloqMayus() {
    return std::nullopt;
}
std::optional<int> BotonesRaton() {
    return std::nullopt;
}
std::optional<bool> BloqMayusEnPantalla(const QByteArray&) {
    return std::nullopt;
}
std::optional<int> BotonesRatonEnPantalla(const QByteArray&) {
    return std::nullopt;
}

#endif

} // namespace TecladoX11
