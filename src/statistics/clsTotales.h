#pragma once

#include "statistics/clsEstadistica.h"
#include "platform/KvError.h"

#include <QHash>
#include <functional>
#include <optional>
#include <vector>

// One worked time range of a shift: its day (day number), its employee and
// its start and end in minutes (an end at or before the start is on the next
// day; an end of 0 is 24:00).
struct TramoTrabajado {
    int dia = 0;
    int idEmpleado = 0;
    int desde = 0;
    int hasta = 0;
};

// One absence day: its day, employee and type (1 Vacaciones, 2 Enfermedad,
// 3 Permiso, 4 Libre; any other counts nowhere).
struct DiaAusencia {
    int dia = 0;
    int idEmpleado = 0;
    int tipo = 0;
};

// The rows to count, as a query or a schedule held in memory gives them.
// conEmpleado says whether the rows carry the employee; without it the days
// are counted by date alone (the rows of one employee).
struct FilasTramos {
    bool conEmpleado = true;
    std::vector<TramoTrabajado> filas;
};
struct FilasAusencias {
    bool conEmpleado = true;
    std::vector<DiaAusencia> filas;
};

// What the counting rules read of the company's settings: the night window
// (minutes; a start after the end runs over midnight), whether a range that
// crosses midnight belongs wholly to the day it starts, and the holiday test
// (weekly rest days, yearly and dated holidays).
struct ReglasCuenta {
    int nocheInicio = 1260;
    int nocheFin = 360;
    bool totHsFestLab = false;
    std::function<bool(int dia)> esFestivo;
    // The settings of the open company as they stand now.
    static ReglasCuenta actuales();
};

// What one range adds to a total.
struct CuentaTramo {
    qint64 minutos = 0;
    qint64 nocturnos = 0;
    qint64 festivos = 0;
    qint64 festNoct = 0;
};

// The counting engine of hours and days: counts the worked ranges and the
// absence days it is given, in general and, on request, per employee and per
// day of an interval. It never reads the company file, so it counts a
// schedule held in memory as well as one just read.
//
//   clsTotales t; t.rstDatos = filas; t.bolPorEmples = true; t.ProcesaStats();
//   t.TotalEmple(7).HsTotales ...
//
// Rows must come grouped: a worked day starts when the date or the employee
// changes from the previous range row.
class clsTotales {
public:
    static constexpr int ErrorSinIntervalo = kvObjectError + 2150;
    static constexpr int ErrorSinEmpleado = 2151;
    static constexpr int ErrorFueraIntervalo = 9;

    bool bolPorDias = false;
    bool bolPorEmples = false;
    int dia1 = 0; // first day of the per-day totals; 0 is no date
    int dia2 = 0; // last day, included
    std::optional<FilasTramos> rstDatos;     // dropped after a successful run
    std::optional<FilasAusencias> rstLibres; // dropped after a successful run
    // The settings counted with; those of the open company when unset.
    std::optional<ReglasCuenta> reglas;

    // Raised when the record of a new employee is added, and when a day of
    // the per-day table gets its record from a row, before the row counts.
    std::function<void()> CambiandoEmpleado;
    std::function<void()> CambiandoDia;

    // Runs the count. Errors (kvObjectError + 2150 per-day totals without an
    // interval; 2151 per-employee totals over rows without employees, which
    // also turns bolPorEmples off; 9 a row outside the per-day interval) are
    // logged and raised again; nothing of a failed run is published.
    void ProcesaStats();

    // The total of all rows of the last successful run; nullptr before one.
    const clsEstadistica* TotalGeneral() const { return general_ ? &*general_ : nullptr; }
    // An employee's totals; an empty record with that Id when the employee
    // had no row (or no per-employee totals were asked).
    clsEstadistica TotalEmple(int idEmpleado) const;
    // Per-employee totals in the order the employees first appeared.
    const std::vector<clsEstadistica>& colTotalPorEmples() const { return porEmples_.registros; }
    // The per-day table: element i is the day dia1 + i.
    const std::vector<clsEstadistica>& TotalPorDias() const { return porDias_; }
    // A day's totals; an empty record of that day outside the table.
    clsEstadistica TotalDia(int dia) const;

    // The minutes of the night window inside the range [desde, hasta).
    static qint64 MinutosNoche(int desde, int hasta, int nocheInicio, int nocheFin);
    // What a range adds, given whether its day and the next are holidays.
    static CuentaTramo Contar(int desde, int hasta, bool festivo, bool festivoSiguiente,
                              const ReglasCuenta& reglas);

private:
    struct PorEmples {
        std::vector<clsEstadistica> registros;
        QHash<int, std::size_t> indice;
    };
    std::optional<clsEstadistica> general_;
    std::vector<clsEstadistica> porDias_;
    int porDiasDesde_ = 0;
    PorEmples porEmples_;
};
