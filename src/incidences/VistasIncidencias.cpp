/*
 * Unregisters the open view of a class, then closes its MDI subwindow or the widget itself.
 */
#include "incidences/VistasIncidencias.h"

#include "mainwindow/RegistroVistas.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace VistasIncidencias {

void Cerrar(const QString& clase) {
    RegistroVistas& vistas = RegistroVistas::instancia();
    IVista* v = vistas.buscar(clase);
    if (!v) return;
    QWidget* w = v->widget();
    vistas.quitar(v);
    if (!w) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        sub->close();
        return;
    }
    QPointer<QWidget> guarda(w);
    w->close();
    // Without WA_DeleteOnClose, close() would only hide the widget, so its deletion is queued
    // here.
    if (guarda && guarda->testAttribute(Qt::WA_DeleteOnClose) == false) guarda->deleteLater();
}

} // namespace VistasIncidencias
