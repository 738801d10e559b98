#include "calculator/TecladoVentanas.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#ifdef ABX_CON_X11
#include <X11/Xlib.h>
#endif

namespace abx::TecladoVentanas {

namespace {

#ifdef ABX_CON_X11

Display* pantalla() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

bool conGestor(Display* d) {
    const Atom marca = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (marca == 0) return false;
    Atom tipo = 0;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char* datos = nullptr;
    const int r = XGetWindowProperty(d, DefaultRootWindow(d), marca, 0, 1, False, AnyPropertyType, &tipo, &formato, &n,
                                     &resto, &datos);
    if (datos) XFree(datos);
    return r == Success && n > 0;
}

bool propia(Window w) {
    for (const QWindow* v : QGuiApplication::allWindows())
        if (v->handle() && Window(v->winId()) == w) return true;
    return false;
}

// Mapped, an ordinary window (not a menu or a tip), able to take the keys.
bool utilizable(Display* d, Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && a.c_class == InputOutput &&
           !a.override_redirect && a.width > 1 && a.height > 1;
}

void darA(Display* d, Window w) {
    // The current time: a request with the time of the last event read is
    // refused once the focus has gone back to the root window.
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XFlush(d);
}

// Nobody has the keyboard (it went back to the root window as a window hid).
bool focoLibre(Display* d) {
    Window foco = None;
    int vuelta = 0;
    XGetInputFocus(d, &foco, &vuelta);
    return foco == None || foco == PointerRoot || foco == DefaultRootWindow(d);
}

// The top window on the screen of another program.
Window ventanaDebajo(Display* d) {
    Window raiz = 0, padre = 0;
    Window* hijas = nullptr;
    unsigned int n = 0;
    Window r = None;
    if (!XQueryTree(d, DefaultRootWindow(d), &raiz, &padre, &hijas, &n)) return None;
    for (unsigned int i = n; i-- > 0 && r == None;) // the stacking order, from the bottom
        if (!propia(hijas[i]) && utilizable(d, hijas[i])) r = hijas[i];
    if (hijas) XFree(hijas);
    return r;
}

bool ventanaPrograma(const QWidget* w) {
    const Qt::WindowType t = w->windowType();
    return w->isWindow() && (t == Qt::Window || t == Qt::Dialog);
}

void mostrada(QWidget* w) {
    Display* d = pantalla();
    if (!d || conGestor(d) || !w->isVisible() || !w->windowHandle()) return;
    const Window x = Window(w->winId());
    if (utilizable(d, x)) darA(d, x);
}

void ocultada(const QWidget* w) {
    Display* d = pantalla();
    if (!d || conGestor(d)) return;
    // The hidden window had the keyboard only when it now is nobody's.
    if (!focoLibre(d)) return;
    // A window of the program still shown: the modal one, the active one, any.
    QWidget* otra = QApplication::activeModalWidget();
    if (!otra || otra == w || !otra->isVisible()) otra = QApplication::activeWindow();
    if (!otra || otra == w || !otra->isVisible()) {
        otra = nullptr;
        for (QWidget* v : QApplication::topLevelWidgets())
            if (v != w && v->isVisible() && ventanaPrograma(v) && v->windowHandle()) otra = v;
    }
    if (otra && otra->windowHandle() && utilizable(d, Window(otra->winId()))) {
        darA(d, Window(otra->winId()));
        return;
    }
    if (const Window debajo = ventanaDebajo(d); debajo != None) darA(d, debajo);
}

class Vigilante : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if ((t != QEvent::Show && t != QEvent::Hide) || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!ventanaPrograma(w)) return false;
        if (t == QEvent::Hide) {
            // At once: the program may end with its last window.
            ocultada(w);
        } else {
            // Once the window is on the screen.
            QPointer<QWidget> v(w);
            QMetaObject::invokeMethod(
                this, [v] { if (v) mostrada(v); }, Qt::QueuedConnection);
        }
        return false;
    }
};

#endif

} // namespace

void Vigilar() {
#ifdef ABX_CON_X11
    if (qApp) qApp->installEventFilter(new Vigilante(qApp));
#endif
}

} // namespace abx::TecladoVentanas
