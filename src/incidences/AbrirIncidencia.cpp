/*
 * Fills the one-value entry window for an incidence type, an employee and a day, and runs it
 * modally. PrepararIncidencia does the checking and filling, so it also serves without showing
 * anything. AbrirIntroducirIncidencia adds the window itself, the modal run and the error trail.
 */
#include "incidences/AbrirIncidencia.h"

#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "incidences/ConsultasIncidencias.h"
#include "incidences/FormatoIncidencias.h"
#include "incidences/ValorIncidencia.h"
#include "incidences/frmIncidenciaValor.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QLabel>
#include <QLineEdit>

namespace {
QString diaSemana(int dia) {
    static const char* const Nombres[] = {"lunes", "martes", "miércoles", "jueves",
                                          "viernes", "sábado", "domingo"};
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a Sunday reads Nombres[6], "domingo".
    // The day must be a valid date, as an invalid one gives 0.
    return QString::fromUtf8(Nombres[DiaNumero::aFecha(dia).dayOfWeek() - 1]);
}
} // namespace

namespace AbrirIncidencia {

bool PrepararIncidencia(frmIncidenciaValor& w, int idIncidencia, int idEmpleado, int dia) {
    if (!BaseDatos::EmpleadoDelDia(idEmpleado, dia, true)) return false;
    const std::optional<double> valor =
        ConsultasIncidencias::ValorGuardado(glbConexion, idIncidencia, idEmpleado, dia);
    if (valor) {
        w.txtValor()->setText(ValorIncidencia::Texto(*valor));
        // Keeps the text as the box gives it back, not the number. With no stored value, the box
        // and strOldValor stay as the window made them.
        w.strOldValor = w.txtValor()->text();
    }
    w.IdIncidencia = idIncidencia;
    w.idEmple = idEmpleado;
    w.datFecha = dia;
    w.lblIncidencia()->setText(glbColIncid.Item(QString::number(idIncidencia)).Nombre);
    w.lblNombre()->setText(BaseDatos::NombreApellidos(idEmpleado));
    w.lblFecha()->setText(FormatoIncidencias::FechaLarga(dia) + QStringLiteral("  (") +
                          diaSemana(dia) + QLatin1Char(')'));
    w.txtValor()->selectAll();
    return true;
}

void AbrirIntroducirIncidencia(int idIncidencia, int idEmpleado, int dia) {
    ErrorScope pila("AbrirIntroducir \\ AbrirIntroducirIncidencia");
    try {
        frmIncidenciaValor w(ventanaPropietaria());
        if (PrepararIncidencia(w, idIncidencia, idEmpleado, dia)) w.exec();
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace AbrirIncidencia
