/*
 * Reads a stored shift into the entry window's model, and opens that window for one employee and
 * day. Both functions take the same employee and day number.
 */
#include "shifttypes/AbrirIntroducir.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "shifttypes/IntroducirHorarios.h"
#include "shifttypes/ModeloIntroducir.h"

#include <QPointer>
#include <QWidget>

namespace AbrirIntroducir {

bool CargarTurno(int idEmpleado, int dia, ModeloIntroducir& modelo) {
    Statement s = glbConexion.prepare(
        "SELECT Turnos.IdTipoDia, Tramos.Desde, Tramos.Hasta, "
        "(SELECT Departamento FROM DtosTrabajados WHERE DtosTrabajados.IdTurno = Turnos.IdTurno "
        " AND DtosTrabajados.IdTramo = Tramos.IdTramo LIMIT 1) "
        "FROM Turnos LEFT JOIN Tramos ON Turnos.IdTipoDia = Tramos.IdTipoDia "
        "WHERE Turnos.IdEmpleado = ? AND Turnos.Dia = ? ORDER BY Tramos.Desde");
    s.bindAll(idEmpleado, dia);
    bool hay = false;
    while (s.step()) {
        hay = true;
        const int tipo = s.getInt(0);
        // Types 1 to 4 are absences, which are settled by the first row and load no ranges.
        if (tipo >= 1 && tipo <= 4) {
            modelo.ponerAusencia(tipo);
            break;
        }
        // The LEFT JOIN still gives one row, with null range columns, for a type without ranges.
        // The day then counts as having a shift although no range is loaded.
        if (s.isNull(1)) break;
        modelo.cargarTramo(s.getInt(1), s.getInt(2), s.isNull(3) ? QString() : s.getText(3));
    }
    // Cleared last, so that filling the model does not count as an edit by the user.
    modelo.setModificado(false);
    return hay;
}

void AbrirIntroducirHorario(int idEmpleado, int dia) {
    ErrorScope ambito("AbrirIntroducir \\ AbrirIntroducirHorario");
    try {
        if (!BaseDatos::EmpleadoDelDia(idEmpleado, dia, false)) return;
        // It belongs to the window it was opened from, and stays above it;
        // that window has the keyboard again once it closes.
        const QPointer<QWidget> origen = ventanaActual();
        {
            IntroducirHorarios ventana(idEmpleado, dia, origen);
            ventana.exec();
        }
        // The inner block has already destroyed the entry window here. The QPointer is null if the
        // origin was deleted while the window was open.
        if (origen && origen->isVisible()) origen->activateWindow();
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace AbrirIntroducir
