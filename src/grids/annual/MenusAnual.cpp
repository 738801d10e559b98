#include "grids/annual/MenusAnual.h"

#include "core/VentanaPrincipal.h"

#include <QAction>
#include <QWidget>

namespace MenusAnual {

namespace {
QAction* accionPrincipal(const char* nombre) {
    IVentanaPrincipal* p = VentanaPrincipal();
    QWidget* w = p ? p->ventana() : nullptr;
    return w ? w->findChild<QAction*>(QLatin1String(nombre)) : nullptr;
}
} // namespace

void habilitar(const char* nombre, bool habilitado) {
    if (QAction* a = accionPrincipal(nombre)) a->setEnabled(habilitado);
}

void nombrar(const char* nombre, const QString& texto) {
    if (QAction* a = accionPrincipal(nombre)) a->setText(texto);
}

void nombresEliminar(int modo) {
    nombrar("mnuEliminarTurno", modo > 0 ? QStringLiteral("&Eliminar") : QStringLiteral("&Eliminar turnos"));
    nombrar("mnuEliminarAnualDcho", modo > 0 ? QStringLiteral("Eliminar") : QStringLiteral("Eliminar turnos"));
}

} // namespace MenusAnual
