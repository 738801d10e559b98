#include "mainwindow/OrdenActivacion.h"

#include <QMdiArea>
#include <QMdiSubWindow>

OrdenActivacion::OrdenActivacion(QMdiArea* area) : QObject(area), area_(area) {
    setObjectName(QStringLiteral("OrdenActivacion"));
    connect(area, &QMdiArea::subWindowActivated, this, &OrdenActivacion::activada);
}

OrdenActivacion* OrdenActivacion::de(const QMdiArea* area) {
    return area ? area->findChild<OrdenActivacion*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void OrdenActivacion::presentada(QMdiSubWindow* sub) {
    if (!sub) return;
    QMdiSubWindow* actual = area_->currentSubWindow();
    if (!actual || actual == sub) return;
    if (!origen_.contains(sub))
        connect(sub, &QObject::destroyed, this, [this, sub] { origen_.remove(sub); });
    origen_.insert(sub, actual);
}

void OrdenActivacion::activada(QMdiSubWindow* sub) {
    if (!sub) return;
    historia_.removeIf([sub](const QPointer<QMdiSubWindow>& s) { return !s || s == sub; });
    historia_.append(sub);
}

bool OrdenActivacion::disponible(const QMdiSubWindow* candidata, const QMdiSubWindow* cerrada) {
    return candidata && candidata != cerrada && candidata->isVisible();
}

QMdiSubWindow* OrdenActivacion::regreso(const QMdiSubWindow* sub) const {
    if (QMdiSubWindow* o = origen_.value(sub); disponible(o, sub)) return o;
    for (auto it = historia_.crbegin(); it != historia_.crend(); ++it)
        if (disponible(*it, sub)) return *it;
    return nullptr;
}

void OrdenActivacion::cerrando(QMdiSubWindow* sub) {
    if (!sub || area_->currentSubWindow() != sub) return;
    historia_.removeIf([sub](const QPointer<QMdiSubWindow>& s) { return !s || s == sub; });
    if (QMdiSubWindow* vuelta = regreso(sub)) area_->setActiveSubWindow(vuelta);
}
