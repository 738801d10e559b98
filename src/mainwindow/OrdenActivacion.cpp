#include "mainwindow/OrdenActivacion.h"

#include "platform/TecladoX11.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QShortcut>

namespace {

// A window of the program's own (the help, a chart) hiding while it is the
// active one: with nothing else of the program in front, the keyboard goes
// back to the main window. A window manager would give it there; without
// one nothing but the program does.
class CierreVentanasPropias : public QObject {
public:
    CierreVentanasPropias(OrdenActivacion* orden, QWidget* principal)
        : QObject(orden), orden_(orden), principal_(principal) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Hide || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        const Qt::WindowType tipo = w->windowType();
        if (w->isWindow() && w != principal_ && (tipo == Qt::Window || tipo == Qt::Dialog) &&
            (QApplication::activeWindow() == w || (w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle())))
            orden_->comandoTerminado();
        return false;
    }

private:
    OrdenActivacion* orden_;
    QWidget* principal_;
};

} // namespace

OrdenActivacion::OrdenActivacion(QMdiArea* area) : QObject(area), area_(area) {
    setObjectName(QStringLiteral("OrdenActivacion"));
    connect(area, &QMdiArea::subWindowActivated, this, &OrdenActivacion::activada);
    // The main window active again (a dialog closed over it, the program
    // started): the active window's control has the keyboard. The control
    // each window had last (where the keyboard goes back to) is read from the
    // focus events of every control.
    qApp->installEventFilter(this);
    qApp->installEventFilter(new CierreVentanasPropias(this, area->window()));
    // Ctrl+F4 closes the active window.
    auto* cerrar = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), area->window());
    connect(cerrar, &QShortcut::activated, this, &OrdenActivacion::cerrarActiva);
}

void OrdenActivacion::recordar(QWidget* control, Qt::FocusReason motivo) {
    const bool elegido = motivo == Qt::MouseFocusReason || motivo == Qt::TabFocusReason ||
                         motivo == Qt::BacktabFocusReason || motivo == Qt::ShortcutFocusReason;
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* s = qobject_cast<QMdiSubWindow*>(w)) {
            // A minimised window's controls are no one's choice.
            if (s->mdiArea() == area_ && !s->isMinimized() && s->widget() && s->widget() != control &&
                (elegido || s == area_->activeSubWindow()))
                recordado_.insert(s, control);
            return;
        }
}

void OrdenActivacion::elegido(QWidget* control) {
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* s = qobject_cast<QMdiSubWindow*>(w)) {
            if (OrdenActivacion* o = de(s->mdiArea())) o->recordar(control, Qt::MouseFocusReason);
            return;
        }
}

OrdenActivacion* OrdenActivacion::de(const QMdiArea* area) {
    return area ? area->findChild<OrdenActivacion*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void OrdenActivacion::seguir(QMdiSubWindow* sub) {
    if (seguidas_.contains(sub)) return;
    seguidas_.insert(sub);
    connect(sub, &QObject::destroyed, this, [this, sub] {
        seguidas_.remove(sub);
        recordado_.remove(sub);
    });
    // While the area activates it, the control it picks is not the planner's.
    connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] {
        enActivacion_ = true;
        darTecladoLuego(true);
    });
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this, sub](Qt::WindowStates antes, Qt::WindowStates ahora) {
                if ((ahora & Qt::WindowMinimized) && !(antes & Qt::WindowMinimized)) minimizada(sub);
                else if ((antes & Qt::WindowMinimized) && !(ahora & Qt::WindowMinimized) && sub->isVisible())
                    activar(sub); // restored: it is the window the planner turns to
            });
}

void OrdenActivacion::activar(QMdiSubWindow* sub) {
    if (!sub) return;
    seguir(sub);
    if (sub->isMinimized()) sub->setWindowState(sub->windowState() & ~Qt::WindowMinimized);
    sub->show();
    if (area_->activeSubWindow() != sub) area_->setActiveSubWindow(sub);
    darTeclado(true);
}

void OrdenActivacion::minimizada(QMdiSubWindow* sub) {
    if (area_->activeSubWindow() != sub && area_->currentSubWindow() != sub) return;
    if (QMdiSubWindow* otra = regreso(sub)) {
        activar(otra);
        return;
    }
    // None left to take its place: no window is active, and nothing of the
    // minimised one keeps the keyboard.
    area_->setActiveSubWindow(nullptr);
    if (QWidget* foco = QApplication::focusWidget(); foco && sub->isAncestorOf(foco)) foco->clearFocus();
}

QMdiSubWindow* OrdenActivacion::activa() const {
    QMdiSubWindow* a = area_->activeSubWindow();
    if (a) return disponible(a, nullptr) ? a : nullptr;
    // While no window of the program is active, the area's current window.
    if (QMdiSubWindow* c = area_->currentSubWindow(); c && disponible(c, nullptr)) return c;
    for (auto it = historia_.crbegin(); it != historia_.crend(); ++it)
        if (disponible(*it, nullptr)) return *it;
    return nullptr;
}

void OrdenActivacion::activada(QMdiSubWindow* sub) {
    if (!sub) return;
    if (sub->isMinimized()) {
        // A minimised window is not active: the window it would go back to is.
        QPointer<QMdiSubWindow> s(sub);
        QMetaObject::invokeMethod(
            this,
            [this, s] {
                if (!s || area_->activeSubWindow() != s || !s->isMinimized()) return;
                minimizada(s);
            },
            Qt::QueuedConnection);
        return;
    }
    seguir(sub);
    historia_.removeIf([sub](const QPointer<QMdiSubWindow>& s) { return !s || s == sub; });
    historia_.append(sub);
    // The window area settles the focus of an activation after this signal.
    darTecladoLuego(true);
}

bool OrdenActivacion::disponible(const QMdiSubWindow* candidata, const QMdiSubWindow* cerrada) {
    return candidata && candidata != cerrada && !candidata->isHidden() && !candidata->isMinimized();
}

QMdiSubWindow* OrdenActivacion::regreso(const QMdiSubWindow* sub) const {
    for (auto it = historia_.crbegin(); it != historia_.crend(); ++it)
        if (disponible(*it, sub)) return *it;
    // Windows never active yet, the last opened first.
    const QList<QMdiSubWindow*> todas = area_->subWindowList(QMdiArea::CreationOrder);
    for (auto it = todas.crbegin(); it != todas.crend(); ++it)
        if (disponible(*it, sub)) return *it;
    return nullptr;
}

void OrdenActivacion::cerrando(QMdiSubWindow* sub) {
    if (!sub || (area_->currentSubWindow() != sub && area_->activeSubWindow() != sub)) return;
    historia_.removeIf([sub](const QPointer<QMdiSubWindow>& s) { return !s || s == sub; });
    if (QMdiSubWindow* vuelta = regreso(sub)) activar(vuelta);
}

void OrdenActivacion::cerrarActiva() {
    if (QMdiSubWindow* s = activa(); s && area_->activeSubWindow() == s) s->close();
}

void OrdenActivacion::disponer(const std::function<void()>& organizar) {
    QMdiSubWindow* sub = activa();
    const QPointer<QWidget> control = sub ? controlDe(sub) : nullptr;
    {
        const QScopedValueRollback<bool> fuera(enActivacion_, true);
        organizar();
    }
    if (!sub) return;
    if (control) recordado_.insert(sub, control);
    sub->raise();
    activar(sub);
}

void OrdenActivacion::comandoTerminado() { recobrarLuego(); }

void OrdenActivacion::recobrarLuego() {
    QMetaObject::invokeMethod(this, &OrdenActivacion::recobrar, Qt::QueuedConnection);
}

void OrdenActivacion::recobrar() {
    QWidget* principal = area_->window();
    if (!principal->isVisible() || principal->isMinimized()) return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    const QWidget* activa = QApplication::activeWindow();
    if (activa == principal) {
        darTecladoLuego();
        return;
    }
    // Another window of the program (a window of its own, the help, one the
    // command has just shown) stays the active one.
    if (activa && activa->isVisible()) return;
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    for (const QWidget* w : ventanas) {
        const Qt::WindowType tipo = w->windowType();
        if (w != principal && w->isVisible() && (tipo == Qt::Window || tipo == Qt::Dialog)) return;
    }
    principal->activateWindow();
    TecladoX11::DarTeclado(principal);
    darTecladoLuego(true);
}

QWidget* OrdenActivacion::controlDe(QMdiSubWindow* sub) const {
    QWidget* contenido = sub ? sub->widget() : nullptr;
    if (!contenido) return sub;
    const auto usable = [contenido](QWidget* w) {
        return w && w != contenido && contenido->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
               w->focusPolicy() != Qt::NoFocus;
    };
    if (QWidget* ultimo = recordado_.value(sub); usable(ultimo)) return ultimo;
    if (controlInicial_)
        if (QWidget* c = controlInicial_(contenido); usable(c)) return c;
    if (QWidget* p = contenido->focusProxy(); usable(p)) return p;
    if (QWidget* ultimo = contenido->focusWidget(); usable(ultimo)) return ultimo;
    // A view that takes the keys itself.
    if (contenido->focusPolicy() != Qt::NoFocus) return contenido;
    // The first control of its tab order.
    QWidget* w = contenido->nextInFocusChain();
    for (int i = 0; w && w != contenido && i < 10000; ++i, w = w->nextInFocusChain())
        if (usable(w) && (w->focusPolicy() & Qt::TabFocus)) return w;
    return contenido;
}

void OrdenActivacion::darTeclado(bool activando) {
    QMdiSubWindow* sub = area_->activeSubWindow();
    if (!sub || sub->isMinimized() || !sub->isVisible()) return;
    // A dialog or a menu over the main window keeps the keyboard.
    if (QApplication::activePopupWidget()) return;
    QWidget* principal = area_->window();
    QWidget* activaApp = QApplication::activeWindow();
    if (activaApp && activaApp != principal) return;
    QWidget* foco = QApplication::focusWidget();
    QWidget* contenido = sub->widget();
    if (!activando && foco && contenido && contenido->isAncestorOf(foco) && foco->isVisible()) return;
    if (QWidget* c = controlDe(sub); c && c != foco) c->setFocus(Qt::OtherFocusReason);
    recordar(QApplication::focusWidget(), Qt::OtherFocusReason);
}

void OrdenActivacion::darTecladoLuego(bool activando) {
    activandoPendiente_ = activandoPendiente_ || activando;
    if (tecladoPendiente_) return;
    tecladoPendiente_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            const bool a = activandoPendiente_;
            tecladoPendiente_ = false;
            activandoPendiente_ = false;
            darTeclado(a);
            enActivacion_ = false;
        },
        Qt::QueuedConnection);
}

bool OrdenActivacion::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && !cambiandoEstado_)
        if (auto* s = qobject_cast<QMdiSubWindow*>(objeto); s && seguidas_.contains(s)) {
            // Maximised or brought back to its size: the controls the area
            // focuses meanwhile are no one's choice, and then the active
            // window's control has the keyboard.
            cambiandoEstado_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    cambiandoEstado_ = false;
                    darTecladoLuego(true);
                },
                Qt::QueuedConnection);
        }
    if (e->type() == QEvent::FocusIn && objeto->isWidgetType()) {
        auto* control = static_cast<QWidget*>(objeto);
        // The control before it hid (a window maximised or restored hides its
        // controls): the toolkit passed the keyboard on as a Tab would.
        const bool desplazado = anterior_ && anterior_ != control && !anterior_->isVisible();
        anterior_ = control;
        if (!enActivacion_ && !desplazado && !cambiandoEstado_)
            recordar(control, static_cast<QFocusEvent*>(e)->reason());
    }
    if (objeto == area_->window() && e->type() == QEvent::WindowActivate) {
        // A window shown before the main window was (the start) may not have
        // been made active by the area.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!area_->activeSubWindow())
                    if (QMdiSubWindow* s = regreso(nullptr)) area_->setActiveSubWindow(s);
            },
            Qt::QueuedConnection);
        // The control the window area or the application picks as the
        // window turns active is not the planner's choice.
        enActivacion_ = true;
        darTecladoLuego();
    }
    // Shown again after a window that stood in its place (the generation
    // wizard) closed: nothing else of the program is active then.
    if (objeto == area_->window() && e->type() == QEvent::Show) recobrarLuego();
    return QObject::eventFilter(objeto, e);
}
