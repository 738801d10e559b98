#pragma once

#include "mainwindow/IVista.h"

#include <QString>
#include <vector>

class RegistroVistas;

// The change whose views must be refreshed.
struct CambioDia { // one employee-day
    int empleado = 0;
    int dia = 0;  // day number
    int modo = 0; // 0 shifts, above 0 an incidence type
};

// Which open views show a change: the tests of each view class.
namespace Refresco {
bool enRango(int dia, int desde, int hasta);
bool modoCoincide(int modoCambio, int modoVista);
// A range [primero, ultimo] overlaps the block [desde, hasta] when its first
// day lies in the block, or it starts on or before the block and reaches it.
bool rangoSolapaBloque(int primero, int ultimo, int desde, int hasta);
// True when the open view of that class (showing `a`) shows the change; the
// origin is tested by the caller. primerDia is the grids' first day.
bool afectaDia(const QString& clase, const AmbitoVista& a, const CambioDia& c, int primerDia);
bool afectaBloque(const QString& clase, const AmbitoVista& a, const CambioBloque& c, int primerDia);
// Whether a view of that class is left alone when it made the change itself.
bool omiteOrigen(const QString& clase);
// The ids of a block as typed ("12,7,30"), sorted; a part that is not a
// number is skipped (and reported by the caller).
std::vector<int> idsOrdenados(const QString& strEmpleados, bool* todosValidos = nullptr);
// The view classes each refresh visits, in order.
const std::vector<const char*>& ordenGlobal();
const std::vector<const char*>& ordenDia();
const std::vector<const char*>& ordenBloque();
} // namespace Refresco

namespace Ventanas {
// After a change that may touch everything: every open view, in a fixed order.
void RellenaFormularios();
// After one employee-day changed; frmOrigen (the view that made the change, or
// nullptr for a dialog) is skipped where the views allow it.
void RellenaFormsUnitario(int lngEmpleado, int lngDia, const IVista* frmOrigen, int lngModo);
// After a block changed; strEmpleados holds the ids separated by ",".
void RellenaFormsSeleccion(const QString& strEmpleados, int datDesde, int datHasta,
                           const IVista* frmOrigen, int lngModo);

// The same over a given registry (tests).
void RellenaFormularios(RegistroVistas& vistas);
void RellenaFormsUnitario(RegistroVistas& vistas, const CambioDia& c, const IVista* frmOrigen);
void RellenaFormsSeleccion(RegistroVistas& vistas, const QString& strEmpleados, int datDesde,
                           int datHasta, const IVista* frmOrigen, int lngModo);
} // namespace Ventanas
