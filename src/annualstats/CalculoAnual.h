#pragma once

#include "statistics/CalculoEstadisticas.h"

#include <array>

class Database;

// The totals of one calendar year, month by month and for the whole year:
// thirteen tables (0 to 11 the months, 12 the year) of the same rows. The
// year's shifts are read once and split by month in memory; each month is
// one run of the counting engine over rows already held.
namespace CalculoAnual {

constexpr int Tablas = 13;
constexpr int TablaAnyo = 12;

using TablasAnuales = std::array<std::vector<FilaEstadistica>, Tablas>;

struct Resultado {
    enum Estado { Lleno, SinEmpleados, Fallo };
    Estado estado = Lleno;
    TablasAnuales tablas;
    int numeroError = 0;
    QString descripcionError;
};

// First and last day (day numbers) of month `mes` (0 to 11) of `anyo`.
int PrimerDia(int anyo, int mes);
int UltimoDia(int anyo, int mes);

// The rows of a year split by the month of their day (order kept).
std::array<FilasTramos, 12> TramosPorMes(FilasTramos tramos, int anyo);
std::array<FuentesEstadistica::Filas, 12> PorMeses(FuentesEstadistica::Filas filas, int anyo);

// Every employee of `empleados` in every table; row i of the year table is
// the sum of row i of the twelve months (days, gaps and minutes).
TablasAnuales TablasEmpleados(FuentesEstadistica::Filas filas, const std::vector<int>& empleados,
                              int anyo, const CalculoEstadisticas::NombreDe& nombreDe,
                              const CalculoEstadisticas::Progreso& progreso = {},
                              const std::optional<ReglasCuenta>& reglas = {});

// Per department and employee, as the interval list orders them in each
// month; the year table holds, per employee in the order of `empleados` and
// then per department, the sums of the months.
TablasAnuales TablasDepartamentos(std::vector<FuentesEstadistica::GrupoDepartamento> grupos,
                                  const std::vector<int>& empleados, const QStringList& departamentos,
                                  const QString& solo, int anyo,
                                  const CalculoEstadisticas::NombreDe& nombreDe,
                                  const CalculoEstadisticas::Progreso& progreso = {},
                                  const std::optional<ReglasCuenta>& reglas = {});

// The same on the company file: the staff active at some time in the year,
// ordered by first name (porNombre) or nickname. A failure gives Fallo and
// empty tables, never figures that look valid.
Resultado PorEmpleados(Database& db, int anyo, bool porNombre,
                       const CalculoEstadisticas::NombreDe& nombreDe,
                       const CalculoEstadisticas::Progreso& progreso = {});
Resultado PorDepartamentos(Database& db, int anyo, bool porNombre, const QStringList& departamentos,
                           const QString& solo, const CalculoEstadisticas::NombreDe& nombreDe,
                           const CalculoEstadisticas::Progreso& progreso = {});

} // namespace CalculoAnual
