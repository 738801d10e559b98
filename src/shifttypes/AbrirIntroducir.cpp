#include "shifttypes/AbrirIntroducir.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "mainwindow/AbridoresCelda.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "shifttypes/IntroducirHorarios.h"
#include "shifttypes/ModeloIntroducir.h"

#include <QLocale>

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
        if (tipo >= 1 && tipo <= 4) {
            modelo.ponerAusencia(tipo);
            break;
        }
        if (s.isNull(1)) break;
        modelo.cargarTramo(s.getInt(1), s.getInt(2), s.isNull(3) ? QString() : s.getText(3));
    }
    modelo.setModificado(false);
    return hay;
}

bool ComprobarEmpleado(int idEmpleado, int dia, bool incidencia) {
    if (BaseDatos::BuscaDatosEmpl(idEmpleado, 0).isEmpty()) {
        MsgBox(QStringLiteral("No se encuentra el empleado en la base de datos. Es posible que haya sido eliminado"),
               Msg::Information);
        return false;
    }
    if (!BaseDatos::EmpleActivo(idEmpleado, dia, dia)) {
        MsgBox(QStringLiteral("El empleado \"") + BaseDatos::BuscaDatosEmpl(idEmpleado, 4) +
                   (incidencia ? QStringLiteral("\" no estaba activo el ") : QStringLiteral("\" no está en activo el ")) +
                   QLocale().toString(DiaNumero::aFecha(dia), QStringLiteral("dd-MMM-yyyy")) +
                   QStringLiteral(".  "),
               Msg::Information | Msg::HelpButton, {}, 1026);
        return false;
    }
    return true;
}

void AbrirIntroducirHorario(int idEmpleado, int dia) {
    ErrorScope ambito("AbrirIntroducir \\ AbrirIntroducirHorario");
    try {
        if (!ComprobarEmpleado(idEmpleado, dia, false)) return;
        IntroducirHorarios ventana(idEmpleado, dia);
        ventana.exec();
    } catch (...) {
        manejarYSeguir();
    }
}

bool AbrirIntroducirIncidencia(int idIncidencia, int idEmpleado, int dia) {
    ErrorScope ambito("AbrirIntroducir \\ AbrirIntroducirIncidencia");
    try {
        if (!ComprobarEmpleado(idEmpleado, dia, true)) return false;
        return AbridoresCelda::AbrirIncidencia(idIncidencia, idEmpleado, dia);
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace AbrirIntroducir
