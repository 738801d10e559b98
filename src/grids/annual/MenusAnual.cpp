#include "grids/annual/MenusAnual.h"

#include "core/VentanaPrincipal.h"
#include "mainwindow/Principal.h"

#include <QAction>
#include <QMenu>

namespace MenusAnual {

namespace {
// The frame's own command (not a same-named one of another view's menus).
QAction* accionPrincipal(const char* nombre) {
    IVentanaPrincipal* p = VentanaPrincipal();
    auto* principal = p ? qobject_cast<Principal*>(p->ventana()) : nullptr;
    return principal ? principal->accion(QLatin1String(nombre)) : nullptr;
}
} // namespace

void habilitar(const char* nombre, bool habilitado) {
    if (QAction* a = accionPrincipal(nombre)) a->setEnabled(habilitado);
}

bool habilitado(const char* nombre) {
    const QAction* a = accionPrincipal(nombre);
    return !a || a->isEnabled();
}

void disparar(const char* nombre) {
    if (QAction* a = accionPrincipal(nombre); a && a->isEnabled()) a->trigger();
}

void emergente(const QPoint& global) {
    if (QAction* a = accionPrincipal("mnuFrmAnualDcho"); a && a->menu()) a->menu()->popup(global);
}

void nombrar(const char* nombre, const QString& texto) {
    if (QAction* a = accionPrincipal(nombre)) a->setText(texto);
}

void nombresEliminar(int modo) {
    nombrar("mnuEliminarTurno", modo > 0 ? QStringLiteral("&Eliminar") : QStringLiteral("&Eliminar turnos"));
    nombrar("mnuEliminarAnualDcho", modo > 0 ? QStringLiteral("Eliminar") : QStringLiteral("Eliminar turnos"));
}

void marcarColores(int modo) {
    const std::pair<const char*, int> marcas[] = {{"mnuSinColores", 0},      {"mnuColoresUsuario", 2},
                                                  {"mnuColoresTipos", 3},    {"mnuSinColoresDcho", 0},
                                                  {"mnuColoresUsuarioDcho", 2}, {"mnuColoresTiposDcho", 3}};
    for (const auto& [nombre, m] : marcas)
        if (QAction* a = accionPrincipal(nombre)) {
            a->setCheckable(true);
            a->setChecked(m == modo);
        }
}

} // namespace MenusAnual
