#pragma once

#include "incidences/clsEstadisticaInci.h"
#include "platform/KvError.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Statement;

// One value of an incidence type: the day (day number), the value and, when
// the rows carry it, the employee.
struct FilaIncidencia {
    int dia = 0;
    float valor = 0;
    int idEmpleado = 0;
};

// The rows to total. conEmpleado says whether the rows carry the employee
// (the IdEmpleado column of the query they came from).
struct FilasIncidencia {
    bool conEmpleado = true;
    std::vector<FilaIncidencia> filas;

    // Reads a result with the columns dia and valor and, optionally,
    // IdEmpleado (names compared without regard to case, in any position).
    // A missing dia or valor column is error 3265.
    static FilasIncidencia leer(Statement& resultado);
};

// The incidence totals engine: totals the values of one incidence type in
// general and, on request, per employee and per day of an interval. It never
// reads the company file; its one outside question is whether a day is a
// holiday.
//
//   clsTotIncis t; t.rstDatos = filas; t.bolPorEmples = true; t.ProcesaStats();
//   t.TotalEmple(7).Totales ...
class clsTotIncis {
public:
    static constexpr int ErrorSinIntervalo = kvObjectError + 2150;
    static constexpr int ErrorSinEmpleado = 2151;

    bool bolPorDias = false;
    bool bolPorEmples = false;
    int dia1 = 0; // first day of the interval (per-day totals); 0 is no date
    int dia2 = 0; // last day, included
    std::optional<FilasIncidencia> rstDatos; // dropped after a successful run

    // The holiday test; Fechas::EsFestivo unless set.
    std::function<bool(int dia)> esFestivo;
    // Raised after the record of a new employee was added, and before the
    // record of a new day is made.
    std::function<void()> CambiandoEmpleado;
    std::function<void()> CambiandoDia;

    // Runs the totals over rstDatos. Errors (kvObjectError + 2150 for per-day
    // totals without an interval, 2151 for per-employee totals over rows
    // without employees, which also turns bolPorEmples off) are logged and
    // raised again; the results of the previous run stay as they were.
    void ProcesaStats();

    // The total of all rows of the last successful run; nullptr before one.
    const clsEstadisticaInci* TotalGeneral() const { return general_ ? &*general_ : nullptr; }
    // The total of a day of the interval (an empty record when the day had
    // no value). A day outside it, or no per-day table, is error 9.
    clsEstadisticaInci TotalDia(int dia) const;
    // The total of an employee; an empty record with that Id when the
    // employee had no value. Without per-employee totals, error 91.
    clsEstadisticaInci TotalEmple(int idEmple) const;
    // Per-employee totals in the order the employees first appeared.
    const std::vector<clsEstadisticaInci>& colTotalPorEmples() const;
    bool hayTotalesPorEmples() const { return porEmples_.has_value(); }

private:
    struct PorEmples {
        std::vector<clsEstadisticaInci> registros;
        QHash<int, std::size_t> indice;
    };
    std::optional<clsEstadisticaInci> general_;
    std::optional<std::vector<clsEstadisticaInci>> porDias_;
    std::optional<PorEmples> porEmples_;
};
