#include "platform/Desplegable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

Desplegable::Desplegable(QWidget* emergente, const QList<QWidget*>& propios)
    : QObject(emergente), emergente_(emergente) {
    for (QWidget* w : propios) propios_ << w;
    emergente_->setWindowFlags(Qt::Popup);
    // What a press outside falls on gets it from here, once, whatever the platform.
    emergente_->setAttribute(Qt::WA_NoMouseReplay);
    emergente_->installEventFilter(this);
}

void Desplegable::mostrar(const QPoint& global) {
    emergente_->move(global);
    emergente_->show();
    emergente_->setFocus(Qt::PopupFocusReason);
}

bool Desplegable::soloCierra(const QPoint& global) const {
    for (const QPointer<QWidget>& w : propios_)
        if (w && w->isVisible() && w->rect().contains(w->mapFromGlobal(global))) return true;
    return false;
}

namespace {

// A click gives the keyboard to what it falls on, as the platform does with
// a press of its own: the window it lies in becomes the active one (a window
// of the window area through the focus of one of its controls), and the
// first control from there up that takes the focus with a click gets it.
void darFoco(QWidget* destino) {
    QWidget* ventana = destino->window();
    if (!ventana->isActiveWindow()) {
        ventana->activateWindow();
        ventana->raise();
    }
    for (QWidget* w = destino; w; w = w->parentWidget()) {
        QWidget* f = w;
        while (f->focusProxy()) f = f->focusProxy();
        if (w->isEnabled() && (f->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow()) return;
    }
}

// The press that closed a popup, handed to what lies under it: a button is
// clicked at once, anything else gets the press; either takes the keyboard
// first, as a click would. Nothing behind a modal window that is not its
// own gets it.
void pasarPulsacion(const QMouseEvent& m) {
    const QPoint global = m.globalPosition().toPoint();
    QPointer<QWidget> destino = QApplication::widgetAt(global);
    if (!destino || !destino->isEnabled()) return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && destino->window() != modal) return;
    darFoco(destino);
    if (!destino) return;
    if (auto* boton = qobject_cast<QAbstractButton*>(destino.data())) {
        if (m.button() == Qt::LeftButton) boton->click();
        return;
    }
    QMouseEvent pulsacion(QEvent::MouseButtonPress, QPointF(destino->mapFromGlobal(global)), m.scenePosition(),
                          m.globalPosition(), m.button(), m.buttons(), m.modifiers());
    QApplication::sendEvent(destino, &pulsacion);
}

} // namespace

bool Desplegable::eventFilter(QObject* o, QEvent* e) {
    if (o != emergente_ || (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick))
        return QObject::eventFilter(o, e);
    const auto* m = static_cast<QMouseEvent*>(e);
    if (emergente_->rect().contains(m->position().toPoint())) return false;
    // A press on the popup's own box or arrow only closes it; anywhere else
    // it also acts on what it fell on.
    const bool acta = !soloCierra(m->globalPosition().toPoint());
    emergente_->close();
    if (acta) pasarPulsacion(*m);
    return true;
}
