/*
 * Swaps the main window's status and progress bars, sets the status text, finds and closes the
 * loaded windows and reads the Caps Lock state. The window functions ask VentanaPrincipal() for
 * the main window at each call and return early when there is none. Closing works on a guarded
 * copy of the window list while a shared flag, read through CerrandoFormularios, tells the views
 * what is going on. Caps Lock has its own chain of sources, tried in order.
 */
#include "core/UtilidadesVentanas.h"

#include "core/VentanaPrincipal.h"
#include "core/clsErrores.h"
#include "platform/TecladoX11.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <utility>

namespace {

std::function<std::optional<bool>()>& lectorBloqMayus() {
    static std::function<std::optional<bool>()> l;
    return l;
}

// The keyboard LEDs the kernel exposes: one whose name ends in "capslock"
// and whose brightness is not 0 means Caps Lock is on.
std::optional<bool> leerLedsBloqMayus() {
    const QDir leds(QStringLiteral("/sys/class/leds"));
    // No value means that nothing could be read, which differs from false: false needs at least
    // one readable LED, and the first lit one settles the answer as true.
    if (!leds.exists()) return std::nullopt;
    std::optional<bool> r;
    for (const QString& n :
         leds.entryList({QStringLiteral("*capslock")}, QDir::Dirs | QDir::System)) {
        QFile f(leds.filePath(n) + QStringLiteral("/brightness"));
        if (!f.open(QIODevice::ReadOnly)) continue;
        bool ok = false;
        const int v = f.readAll().trimmed().toInt(&ok);
        if (!ok) continue;
        if (v != 0) return true;
        r = false;
    }
    return r;
}

bool esPrincipal(const QWidget* w) {
    return Utilidades::NombreFormulario(w).compare(QStringLiteral("Principal"),
                                                   Qt::CaseInsensitive) == 0;
}

} // namespace

namespace Utilidades {

void ColocaProgressBar() {
    ErrorScope pila("Utilidades \\ ColocaProgressBar");
    IVentanaPrincipal* p = VentanaPrincipal();
    if (!p) return;
    p->setBolStatus(true);
    // An error in the swap is held by intentar, so that setBolStatus(false) below is still
    // reached.
    intentar([&] {
        QStatusBar* sb = p->StatusBar1();
        QProgressBar* pb = p->ProgressBar1();
        if (!sb || !pb)
            throw KvError(91, QStringLiteral("Utilidades"),
                          QStringLiteral("Variable de objeto no establecida"));
        // A hidden status bar may hold an outdated height, so its size hint is used then. The
        // progress bar takes that height to fill the same strip.
        const int alto = sb->isVisible() ? sb->height() : sb->sizeHint().height();
        if (alto > 0) pb->setFixedHeight(alto);
        sb->hide();
        pb->show();
        // The minimum goes first because QProgressBar ignores a value outside its range. The
        // maximum is left to the caller.
        pb->setMinimum(0);
        pb->setValue(0);
    });
    p->setBolStatus(false);
}

void QuitaProgressBar() {
    ErrorScope pila("Utilidades \\ QuitaProgressBar");
    IVentanaPrincipal* p = VentanaPrincipal();
    if (!p) return;
    p->setBolStatus(true);
    if (QProgressBar* pb = p->ProgressBar1()) pb->hide();
    if (QStatusBar* sb = p->StatusBar1()) sb->show();
    p->setBolStatus(false);
}

void SigueImpresion(QAction* boton) {
    IVentanaPrincipal* p = VentanaPrincipal();
    QWidget* marco = p ? p->ventana() : nullptr;
    QAction* mnu = marco ? marco->findChild<QAction*>(QStringLiteral("mnuImprimir")) : nullptr;
    if (!boton || !mnu) return;
    boton->setEnabled(mnu->isEnabled());
    // The changed signal reports later changes only, hence the copy of the state above. With boton
    // as context object the connection ends when the button is destroyed, so the lambda never uses
    // a dead button.
    QObject::connect(mnu, &QAction::changed, boton, [boton, mnu] { boton->setEnabled(mnu->isEnabled()); });
}

void RestStatusBar() {
    PonerTextoStatusBar(QString());
}

void PonerTextoStatusBar(const QString& texto) {
    ErrorScope pila("Utilidades \\ RestStatusBar");
    IVentanaPrincipal* p = VentanaPrincipal();
    if (!p) return;
    if (QStatusBar* sb = p->StatusBar1()) {
        if (texto.isEmpty())
            sb->clearMessage();
        else
            sb->showMessage(texto);
    }
}

namespace {
bool& cerrandoFormularios() {
    static bool c = false;
    return c;
}
} // namespace

bool CerrandoFormularios() {
    return cerrandoFormularios();
}

void CerrarFormularios() {
    ErrorScope pila("Utilidades \\ CerrarFormularios");
    IVentanaPrincipal* p = VentanaPrincipal();
    if (!p) return;
    // Restores the earlier value instead of plain false, so a nested call does not clear the flag
    // while the outer one is still closing views. The destructor also does so when an exception
    // leaves the function.
    struct Marca {
        bool antes = std::exchange(cerrandoFormularios(), true);
        ~Marca() { cerrandoFormularios() = antes; }
    } marca;
    // Guarded: closing one view may close or open others.
    QList<QPointer<QWidget>> abiertas;
    for (QWidget* w : p->formularios())
        abiertas << QPointer<QWidget>(w);
    for (const QPointer<QWidget>& w : abiertas) {
        // The pointer is null if closing an earlier view destroyed this one. Each close is tried
        // on its own, so one failure does not keep the rest open.
        if (!w || esPrincipal(w)) continue;
        intentar([&] { w->close(); });
    }
    // A grid opened during the loop is not in the copied list, so it is looked up again by name,
    // with the flag still set.
    if (QWidget* h = BuscaFormulario(QStringLiteral("Horarios"))) intentar([&] { h->close(); });
}

bool BloqMayusActivado() {
    try {
        // A reader that is set has the last word: its nullopt gives false and does not fall
        // through to the real keyboard.
        if (lectorBloqMayus()) return lectorBloqMayus()().value_or(false);
        // The window system's own state first: the kernel's LEDs are seldom
        // readable from a desktop session.
        if (const std::optional<bool> r = TecladoX11::BloqMayus()) return *r;
        return leerLedsBloqMayus().value_or(false);
    } catch (...) {
        return false;
    }
}

void ponerLectorBloqMayus(std::function<std::optional<bool>()> lector) {
    lectorBloqMayus() = std::move(lector);
}

QString NombreFormulario(const QWidget* ventana) {
    if (!ventana) return {};
    // The name is taken from the view inside, since the sub-window is only its frame; an empty
    // sub-window is named by itself.
    if (const auto* sub = qobject_cast<const QMdiSubWindow*>(ventana); sub && sub->widget())
        ventana = sub->widget();
    return ventana->objectName().isEmpty() ? QString::fromLatin1(ventana->metaObject()->className())
                                           : ventana->objectName();
}

QWidget* BuscaFormulario(const QString& nombre) {
    IVentanaPrincipal* p = VentanaPrincipal();
    if (!p) return nullptr;
    for (QWidget* w : p->formularios())
        if (w && NombreFormulario(w).compare(nombre, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

} // namespace Utilidades
