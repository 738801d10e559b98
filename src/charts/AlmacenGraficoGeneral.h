#pragma once

#include "incidences/clsTotIncis.h"
#include "statistics/FuentesEstadistica.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class Database;

// The ten fixed measures of the general chart, in the order of their maxima.
enum class MedidaFija { DiasTot, DiasFest, HsTotales, HsFestivas, HsFestNoct, HsNocturnas, Vacs, Enf, Permisos, Libres };
constexpr int NumMedidasFijas = 10;
qint64 valorMedida(const clsEstadistica& e, MedidaFija m);

// What the general chart counts: the period, every employee (id and
// nickname, in the order the bars go), the shift rows of the period and the
// values of each incidence type. Plain data: rows read from the company file
// or a schedule held in memory chart alike.
struct EntradaGraficoGeneral {
    struct Empleado {
        int id = 0;
        QString apodo;
    };
    struct TipoIncidencia {
        int id = 0;
        QString nombre;
        FilasIncidencia valores; // with the employee of each value
    };
    int desde = 0; // day numbers, both included
    int hasta = 0;
    std::vector<Empleado> empleados;
    FuentesEstadistica::Filas filas;
    std::vector<TipoIncidencia> incidencias;
    std::optional<ReglasCuenta> reglas;       // the open company's when unset
    std::function<bool(int dia)> esFestivo;   // for the incidence totals; Fechas::EsFestivo when unset

    // The open company: every employee by nickname, the period's shifts,
    // the values of every incidence type of glbColIncid.
    static EntradaGraficoGeneral deEmpresa(Database& db, int desde, int hasta);
};

// The statistics of the general chart for one period: per employee and per
// day, for every measure at once, with the maxima that scale the bars and
// the daily strip. Switching the measure reads only this.
class AlmacenGraficoGeneral {
public:
    // 0 valid; 1 a day is missing; 2 the last day is before the first.
    static int Validado(int desde, int hasta);

    // Forgets the previous period (bars, strip and every maximum).
    void BorraTodo();
    // Counts a period; raises the engine's errors, leaving stored what was
    // counted before them. progreso receives 10 to 100 as the count goes,
    // a step at every employee.
    void reunir(EntradaGraficoGeneral entrada, const std::function<void(int)>& progreso = {});

    bool vacio() const { return empleados_.empty(); }
    int desde() const { return desde_; }
    int hasta() const { return hasta_; }
    int numDias() const { return int(porDias_.size()); }
    int numEmpleados() const { return int(empleados_.size()); }
    const std::vector<EntradaGraficoGeneral::Empleado>& empleados() const { return empleados_; }
    // Per employee (in bar order) and per day (index 0 = the first day).
    const std::vector<clsEstadistica>& colStatsEmples() const { return porEmples_; }
    const std::vector<clsEstadistica>& arrTotalPorDias() const { return porDias_; }
    // Largest value of a measure over the employees, and over the days.
    qint64 maximoEmpleado(MedidaFija m) const { return maxEmple_[std::size_t(m)]; }
    qint64 maximoDia(MedidaFija m) const { return maxDia_[std::size_t(m)]; }

    // The incidence types counted, in their order.
    int numIncidencias() const { return int(incidencias_.size()); }
    const QString& nombreIncidencia(int t) const { return incidencias_[std::size_t(t)].nombre; }
    // Total of type t for the employee at position k; of the day at offset i.
    float inciEmple(int t, int k) const { return incidencias_[std::size_t(t)].porEmple[std::size_t(k)]; }
    float inciDia(int t, int i) const { return incidencias_[std::size_t(t)].porDia[std::size_t(i)]; }
    // Largest employee total (each rounded to a whole, halves to even) and
    // largest day sum of type t.
    qint64 maximoInci(int t) const { return incidencias_[std::size_t(t)].maxEmple; }
    float maximoInciDia(int t) const { return incidencias_[std::size_t(t)].maxDia; }

private:
    struct Incidencia {
        QString nombre;
        std::vector<float> porEmple;
        std::vector<float> porDia;
        qint64 maxEmple = 0;
        float maxDia = 0;
    };
    int desde_ = 0;
    int hasta_ = 0;
    std::vector<EntradaGraficoGeneral::Empleado> empleados_;
    std::vector<clsEstadistica> porEmples_;
    std::vector<clsEstadistica> porDias_;
    std::array<qint64, NumMedidasFijas> maxEmple_{};
    std::array<qint64, NumMedidasFijas> maxDia_{};
    std::vector<Incidencia> incidencias_;
};
