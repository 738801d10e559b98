/*
 * Computes the statistics rows in memory: one query gives the staff, another the values of the
 * type, and the totals engine processes them once before the loop reads each employee's figures.
 * Calcular turns an exception into a Resultado, so callers must look at estado before using filas.
 */
#include "incidences/EstadInci.h"

#include "core/clsErrores.h"
#include "incidences/ConsultasIncidencias.h"
#include "incidences/FormatoIncidencias.h"
#include "incidences/clsTotIncis.h"

#include <cmath>

namespace EstadInci {

int Validado(std::optional<int> desde, std::optional<int> hasta) {
    if (!desde || !hasta) return 1;
    // A period of a single day is valid, as only an end before the start gives 2.
    return *hasta < *desde ? 2 : 0;
}

int Porcentaje(std::size_t i, std::size_t n) {
    if (n <= 1) return 0;
    // Dividing by n - 1 makes the last row reach 100: five rows give 0, 25, 50, 75 and 100. The
    // test above keeps the divisor from being 0.
    return int(std::lround(double(i) * 100.0 / double(n - 1)));
}

Resultado Calcular(Database& db, int idIncidencia, int desde, int hasta, bool porNombre,
                   const std::function<QString(int)>& nombreDe,
                   const std::function<void(int)>& progreso) {
    ErrorScope pila("frmEstadInci \\ RellenarLista");
    Resultado r;
    try {
        const std::vector<int> empleados =
            ConsultasIncidencias::EmpleadosActivos(db, desde, hasta, porNombre);
        if (empleados.empty()) {
            r.estado = Resultado::SinEmpleados;
            return r;
        }
        clsTotIncis motor;
        motor.rstDatos = ConsultasIncidencias::ValoresTipo(db, idIncidencia, desde, hasta);
        motor.bolPorEmples = true;
        motor.ProcesaStats();

        // Both ends count, so days 100 to 106 make 7. Working in double keeps the subtraction from
        // overflowing an int.
        const double dias = double(hasta) - double(desde) + 1.0;
        r.filas.reserve(empleados.size());
        for (std::size_t i = 0; i < empleados.size(); ++i) {
            FilaEstadInci f;
            f.idEmpleado = empleados[i];
            f.nombre = nombreDe ? nombreDe(f.idEmpleado) : QString::number(f.idEmpleado);
            f.e = motor.TotalEmple(f.idEmpleado);
            f.promedio = FormatoIncidencias::Redondeo3(double(f.e.Totales) / dias);
            r.filas.push_back(std::move(f));
            if (progreso) progreso(Porcentaje(i, empleados.size()));
        }
    } catch (...) {
        glbErrores.ManejoError();
        // Drops the rows gathered so far, so that a failure part way through the loop gives none.
        r = Resultado{};
        r.estado = Resultado::Fallo;
        r.numeroError = glbErrores.ErrorNumber();
        r.descripcionError = glbErrores.ErrorDescription();
    }
    return r;
}

TotalesEstadInci Totales(const std::vector<FilaEstadInci>& filas) {
    TotalesEstadInci t;
    for (const FilaEstadInci& f : filas) {
        t.dias += f.e.DiasTotales;
        t.diasFest += f.e.DiasFestivos;
        t.total += f.e.Totales;
        t.totLab += f.e.TotalLaborables();
        t.totFest += f.e.TotalFestivos;
        // Adds averages already rounded to three decimals, so the sum can differ slightly from the
        // grand total divided by the days.
        t.promedio += f.promedio;
        if (f.e.Maximo > t.maximo) t.maximo = f.e.Maximo;
    }
    return t;
}

} // namespace EstadInci
