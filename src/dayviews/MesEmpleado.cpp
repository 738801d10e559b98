/*
 * Builds the data behind both the calendar cells and the bar chart of one employee's month, in one
 * pass over the days. cargar reads the month's shifts once, then adds for each day a cell and a
 * chart line at the same index, plus the bars of its shift. A range that passes midnight leaves
 * its end in anchoContinuacion for the next day's turn of the loop, so the days must be visited in
 * order. For an employee not active in the month it returns early, with the day list and the chart
 * empty.
 */
#include "dayviews/MesEmpleado.h"

#include "core/Fechas.h"
#include "core/FechasFestivos.h"
#include "core/VariosHorario.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosTiposTurno.h"
#include "database/CargaPeriodo.h"
#include "dayviews/LienzoDia.h"
#include "platform/DiaNumero.h"

namespace MesEmpleado {
namespace {
// Indexed by the id of an absence type, as are colores and leyenda, so that id must lie between 1
// and 4; slot 0 of those two belongs to worked ranges.
const char* const etiquetas[] = {"", "Vac", "Enf", "Per", "Lib"};
}

QString textoRango(int desde, int hasta) {
    return Fechas::FormateaMinutos(desde, 0) + QStringLiteral(" - ") + Fechas::FormateaMinutos(hasta, 0);
}

// The length test turns away "02024", whose value is in range; the range test turns away "0999",
// which does have four characters.
bool anyoValido(const QString& texto) {
    bool ok = false;
    const int a = texto.trimmed().toInt(&ok);
    return ok && texto.trimmed().size() == 4 && a >= 1000 && a <= 9999;
}

ContenidoMes cargar(Database& db, int idEmpleado, const QString& apodo, int anyo, int mes) {
    ContenidoMes c;
    c.idEmpleado = idEmpleado;
    c.anyo = anyo;
    c.mes = mes;
    const QDate primero(anyo, mes, 1);
    const int f = DiaNumero::deFecha(primero);
    const int n = primero.daysInMonth();
    const int ultimo = f + n - 1;
    // The colours are set before the activity check because the view paints its legend samples
    // from them even when the employee is not active.
    c.colores[0] = LienzoDia::colorTrabajo();
    for (int t = 1; t <= 4; ++t) c.colores[std::size_t(t)] = Varios::ColorAQColor(BaseDatos::BuscaColorTipoDia(t));
    if (!BaseDatos::EmpleActivo(idEmpleado, f, ultimo)) {
        c.mensaje = QStringLiteral("El empleado ") + apodo + QStringLiteral(" no está en activo.");
        return c;
    }
    c.activo = true;
    // Qt counts Monday as 1, so a month that starts on a Wednesday gives 3 - 1 = 2.
    c.celdaDia1 = primero.dayOfWeek() - 1;
    const TurnosPeriodo turnos = TurnosPeriodo::cargar(db, f, ultimo, FiltroEmpleados::uno(idEmpleado));
    ContenidoDia& g = c.grafico;
    g.dia = f;
    g.vacio = false;
    int anchoContinuacion = -1; // minutes the continuation of the day before takes of this row
    for (int d = 1; d <= n; ++d) {
        const int fecha = f + d - 1;
        CeldaMes celda;
        celda.dia = d;
        celda.festivo = Fechas::EsFestivo(fecha);
        LineaDia linea;
        linea.texto = QString::number(d);
        linea.idEmpleado = idEmpleado;
        linea.rojo = celda.festivo;
        linea.dia = fecha;
        g.lineas.push_back(linea);
        const int fila = d - 1;
        const int continuacion = anchoContinuacion;
        // Cleared before the shift is looked up, so a continuation counts for the very next row
        // only.
        anchoContinuacion = -1;
        if (const TurnoCargado* t = turnos.turno(idEmpleado, fecha)) {
            const int tipo = t->tipo->id;
            if (t->tipo->esAusencia()) {
                celda.ausencia = glbTiposEspeciales[std::size_t(tipo)].Nombre;
                BarraDia b;
                b.linea = fila;
                b.idEmpleado = idEmpleado;
                b.dia = fecha;
                // After a night that ends at 06:00 the absence bar starts at 360 instead of 0,
                // leaving the start of the row to the continuation.
                b.desde = continuacion >= 0 ? continuacion : 0;
                b.hasta = 1440;
                b.tag = QLatin1String(etiquetas[tipo]);
                b.tooltip = celda.ausencia;
                b.color = c.colores[std::size_t(tipo)];
                b.resalta = false;
                // After a continuation it reaches 10 twips past the row's end.
                if (continuacion >= 0) b.pasaFin = 10;
                g.barras.push_back(b);
                c.leyenda[std::size_t(tipo)] = true;
            } else {
                g.lineas.back().negrita = !t->tipo->tramos.empty();
                int k = 0;
                for (const TramoTipo& r : t->tipo->tramos) {
                    ++k;
                    const TramoMedido m = medirTramo(r.desde, r.hasta);
                    celda.rangos << textoRango(r.desde, r.hasta);
                    BarraDia b;
                    b.linea = fila;
                    b.k = k;
                    b.idEmpleado = idEmpleado;
                    b.dia = fecha;
                    b.desde = m.desde;
                    // A range from 22:00 to 06:00 is cut at midnight: 1320 to 1440 on this row,
                    // then 0 to 360 on the next.
                    b.hasta = m.pasaDia ? 1440 : m.hasta;
                    b.pasaDia = m.pasaDia;
                    b.tooltip = FilasDia::tooltipTramo(m);
                    g.barras.push_back(b);
                    c.leyenda[0] = true;
                    if (m.pasaDia) {
                        // Its part after midnight on the next day's row (the
                        // row below the month's last day for that day).
                        BarraDia p;
                        p.linea = fila + 1;
                        p.k = k + 1;
                        p.idEmpleado = idEmpleado;
                        // The day stays the one on which the shift starts, although the bar lies
                        // one row lower.
                        p.dia = fecha;
                        p.desde = 0;
                        p.hasta = r.hasta;
                        p.tag = QStringLiteral("posterior");
                        p.color = LienzoDia::colorTrabajo();
                        p.tooltip = Fechas::FormateaMinutos(m.desde, 0) + QStringLiteral(" a ") +
                                    Fechas::FormateaMinutos(m.hasta, 0) + QStringLiteral(" (turno del día anterior)");
                        g.barras.push_back(p);
                        anchoContinuacion = r.hasta;
                    }
                }
            }
        }
        c.dias.push_back(celda);
    }
    return c;
}

} // namespace MesEmpleado
