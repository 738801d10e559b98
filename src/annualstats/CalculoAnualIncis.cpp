/*
 * Totals the values of one incidence type per employee for each month of a year and for the year
 * itself. Calcular reads the staff and the values and hands them to TablasDeValores, which sorts
 * the values into months, runs a clsTotIncis engine on each and adds its totals to the year rows
 * as it goes. Row i is the same employee in all the tables, and an exception on the way becomes a
 * Fallo result.
 */
#include "annualstats/CalculoAnualIncis.h"

#include "core/clsErrores.h"
#include "incidences/ConsultasIncidencias.h"
#include "incidences/FormatoIncidencias.h"
#include "platform/DiaNumero.h"

#include <QDate>
#include <cmath>

namespace CalculoAnualIncis {

Tablas TablasDeValores(const FilasIncidencia& valores, const std::vector<int>& empleados, int anyo,
                       const std::function<QString(int)>& nombreDe,
                       const std::function<void(int)>& progreso) {
    std::array<FilasIncidencia, 12> meses;
    for (FilasIncidencia& m : meses)
        m.conEmpleado = valores.conEmpleado;
    // Values dated outside the year are dropped; the others keep their order within the month.
    for (const FilaIncidencia& f : valores.filas) {
        const QDate d = DiaNumero::aFecha(f.dia);
        if (d.year() == anyo) meses[std::size_t(d.month() - 1)].filas.push_back(f);
    }

    // Each name is looked up once here and reused in the thirteen tables.
    std::vector<QString> nombres;
    nombres.reserve(empleados.size());
    for (int id : empleados)
        nombres.push_back(nombreDe ? nombreDe(id) : QString::number(id));

    Tablas t;
    std::vector<FilaEstadInci>& anual = t[CalculoAnual::TablaAnyo];
    // The year rows exist before the months are counted, so the loop below can add to them by
    // index.
    anual.resize(empleados.size());
    for (std::size_t i = 0; i < empleados.size(); ++i) {
        anual[i].idEmpleado = empleados[i];
        anual[i].nombre = nombres[i];
        anual[i].e.Id = empleados[i];
    }
    for (std::size_t m = 0; m < 12; ++m) {
        // A new engine for each month, so no totals carry over. The rows and the per-employee flag
        // go in before ProcesaStats, and TotalEmple is asked only after it.
        clsTotIncis motor;
        motor.rstDatos = std::move(meses[m]);
        motor.bolPorEmples = true;
        motor.ProcesaStats();
        const int mes = int(m);
        // Both ends count, hence the + 1: January gives 31. Being a double, it also keeps the
        // average below from being an integer division.
        const double dias = CalculoAnual::UltimoDia(anyo, mes) - CalculoAnual::PrimerDia(anyo, mes) + 1;
        std::vector<FilaEstadInci>& tabla = t[m];
        tabla.reserve(empleados.size());
        for (std::size_t i = 0; i < empleados.size(); ++i) {
            FilaEstadInci f;
            f.idEmpleado = empleados[i];
            f.nombre = nombres[i];
            f.e = motor.TotalEmple(f.idEmpleado);
            f.promedio = FormatoIncidencias::Redondeo3(double(f.e.Totales) / dias);
            clsEstadisticaInci& a = anual[i].e;
            a.DiasTotales += f.e.DiasTotales;
            a.DiasFestivos += f.e.DiasFestivos;
            a.Totales += f.e.Totales;
            a.TotalFestivos += f.e.TotalFestivos;
            // The year keeps the highest monthly maximum, not a sum: 5, 8 and 3 leave 8.
            if (f.e.Maximo > a.Maximo) a.Maximo = f.e.Maximo;
            tabla.push_back(std::move(f));
        }
        if (progreso) progreso(int(std::lround((mes + 1) * 100.0 / 12.0)));
    }
    const double diasAnyo = CalculoAnual::UltimoDia(anyo, 11) - CalculoAnual::PrimerDia(anyo, 0) + 1;
    // Worked out from the year's total over 365 or 366 days; averaging the monthly averages would
    // weigh short and long months alike.
    for (FilaEstadInci& f : anual)
        f.promedio = FormatoIncidencias::Redondeo3(double(f.e.Totales) / diasAnyo);
    return t;
}

Resultado Calcular(Database& db, int idIncidencia, int anyo, bool porNombre,
                   const std::function<QString(int)>& nombreDe,
                   const std::function<void(int)>& progreso) {
    ErrorScope pila("frmResAnualIncis \\ RellenaDatos");
    Resultado r;
    try {
        const int desde = CalculoAnual::PrimerDia(anyo, 0);
        const int hasta = CalculoAnual::UltimoDia(anyo, 11);
        const std::vector<int> empleados = ConsultasIncidencias::EmpleadosActivos(db, desde, hasta, porNombre);
        if (empleados.empty()) {
            r.estado = Resultado::SinEmpleados;
            return r;
        }
        r.tablas = TablasDeValores(ConsultasIncidencias::ValoresTipo(db, idIncidencia, desde, hasta),
                                   empleados, anyo, nombreDe, progreso);
    } catch (...) {
        glbErrores.ManejoError();
        // Discards whatever was filled in before the failure, so that only the error data goes
        // back.
        r = Resultado{};
        r.estado = Resultado::Fallo;
        r.numeroError = glbErrores.ErrorNumber();
        r.descripcionError = glbErrores.ErrorDescription();
    }
    return r;
}

} // namespace CalculoAnualIncis
