/*
 * Builds the strip's text and bar ranges from data already loaded for the grid. detallesCelda
 * picks the case, from a cell outside the grid to a worked shift, and returns early with what that
 * case can show; detallesTurno completes the worked shift.
 */
#include "grids/monthly/DetallesCelda.h"

#include "core/Fechas.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosTiposTurno.h"
#include "grids/monthly/NavegacionPeriodo.h"

namespace Horario {

QString horaCorta(int minutos, bool esFin) {
    minutos %= 1440;
    // An end of 1440 wraps to 0 and reads 24:00, while a start of 1440 is formatted as minute 0.
    if (esFin && minutos == 0) return QStringLiteral("24:00");
    return Fechas::FormateaMinutos(minutos, 0);
}

void detallesTurno(Detalles& r, const QString& codigo, const TipoTurnoCargado* t, int lineas,
                   const QString& etc) {
    // The bar is turned on before the type is checked, so a type that is not found or has no
    // ranges shows an empty bar and no label.
    r.barra = true;
    if (!t || t->tramos.empty()) return;
    for (const TramoTipo& tr : t->tramos) {
        const int ini = tr.desde % 1440;
        int fin = tr.hasta % 1440;
        // A range from 1320 to 360 becomes 1320 to 1800. Equal ends count as a full day: 480 to
        // 480 becomes 480 to 1920.
        if (ini >= fin) fin += 1440;
        r.tramos.emplace_back(ini, fin);
    }
    const QString nombre = t->nombre.toLower();
    r.etiqueta = nombre.trimmed().isEmpty() ? codigo
                                            : codigo + QStringLiteral("  (") + nombre + QLatin1Char(')');
    int n = 0;
    for (const TramoTipo& tr : t->tramos) {
        // With lineas at 3, a fourth range adds etc to the third line and ends the loop; the bar
        // still gets all the ranges.
        if (++n > lineas) {
            r.etiqueta += etc;
            break;
        }
        r.etiqueta += QStringLiteral("\r\n") + horaCorta(tr.desde, false) + QStringLiteral(" a ") +
                      horaCorta(tr.hasta, true);
    }
}

Detalles detallesCelda(const Datos& d, int fila, int dia) {
    Detalles r;
    if (dia < 0 || dia >= kDias) return r;
    r.dia = textoDiaLargo(d.dias[std::size_t(dia)].dia);
    // A row outside the grid still leaves the date filled in.
    if (fila < 0 || fila >= d.numFilas()) return r;
    const Celda& c = d.celda(fila, dia);
    r.comentario = c.notas;
    const int modo = d.parametros.modo;
    if (modo != 0) {
        r.etiqueta = BaseDatos::BuscaApodo(d.filas[std::size_t(fila)].idEmpleado) +
                     QStringLiteral("\r\n\r\n") + BaseDatos::BuscaNombreIncidencia(modo) +
                     QStringLiteral("\r\n") + c.texto;
        return r;
    }
    if (c.texto.isEmpty() || c.idTipo == 0) return r;
    // These types take their name from the special-types table and return before detallesTurno, so
    // they have no bar.
    if (c.idTipo >= 1 && c.idTipo <= 4) {
        r.etiqueta = glbTiposEspeciales[std::size_t(c.idTipo)].Nombre;
        return r;
    }
    detallesTurno(r, c.texto, d.catalogo ? d.catalogo->buscar(c.idTipo) : nullptr, 3, QStringLiteral(" etc..."));
    return r;
}

} // namespace Horario
