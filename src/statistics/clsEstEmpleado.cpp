/*
 * Loads one employee's shifts for the period, counts them with a local clsTotales and keeps the
 * total, so changing the fields after a successful read has no effect.
 */
#include "statistics/clsEstEmpleado.h"

#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "database/CargaPeriodo.h"
#include "statistics/FuentesEstadistica.h"

const clsEstadistica& clsEstEmpleado::Stats(Database& db) {
    if (stats_) return *stats_;
    ErrorScope pila("clsEstEmpleado \\ Stats");
    try {
        clsTotales motor;
        // A reversed period loads nothing and the engine counts no rows, giving zeros.
        if (FechaInicial <= FechaFinal) {
            const QString d = Dpto.trimmed();
            const bool filtro = !d.isEmpty() && d != Varios::TodosLosDepartamentos;
            const TurnosPeriodo turnos =
                TurnosPeriodo::cargar(db, FechaInicial, FechaFinal, FiltroEmpleados::uno(empleado));
            FuentesEstadistica::Filas f = FuentesEstadistica::DeEmpleado(
                turnos, empleado, filtro ? std::optional<QString>(Dpto) : std::nullopt);
            motor.rstDatos = std::move(f.tramos);
            motor.rstLibres = std::move(f.ausencias);
        }
        motor.ProcesaStats();
        // Assigned last, so a failure leaves stats_ empty.
        stats_ = *motor.TotalGeneral();
    } catch (...) {
        manejarYRelanzar();
    }
    return *stats_;
}
