/*
 * Shows the staffing check for as long as a mouse button is held. The press and release handlers
 * replace QToolButton's own, so they set the pressed look with setDown(), and the mouse produces
 * no clicked() signal.
 */
#include "grids/monthly/BotonPuestos.h"

#include <QMouseEvent>

BotonPuestos::BotonPuestos(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("RevisarPuestos"));
    setText(QStringLiteral("Puestos"));
    setToolTip(QStringLiteral("Revisa los puestos mínimos diarios"));
}

void BotonPuestos::mousePressEvent(QMouseEvent* e) {
    e->accept();
    setDown(true);
    // A second button pressed meanwhile must not emit mostrar(true) again.
    if (mostrado_) return;
    mostrado_ = true;
    emit mostrar(true);
}

void BotonPuestos::mouseMoveEvent(QMouseEvent* e) {
    e->accept(); // held down outside the button too
}

void BotonPuestos::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    // The check stays until every button is up.
    if (e->buttons() != Qt::NoButton) return;
    setDown(false);
    if (!mostrado_) return;
    mostrado_ = false;
    emit mostrar(false);
}
