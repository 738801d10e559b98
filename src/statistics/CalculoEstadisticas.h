#pragma once

#include "statistics/FuentesEstadistica.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Database;

// One row of the statistics lists: an employee's totals over the period, in
// the department list also the department.
struct FilaEstadistica {
    int idEmpleado = 0;
    QString nombre;
    QString departamento; // department list only
    clsEstadistica e;
    int huecos = 0;       // days with neither a worked range nor an absence
};

// What the statistics windows compute: the employees on the staff in the
// period, each with the totals of the counting engine, from one load of the
// period's shifts and one engine run (per department, over the shifts held
// in memory).
namespace CalculoEstadisticas {

inline const QString SinDepartamento = QStringLiteral("? (no asignado)");

struct Resultado {
    enum Estado { Lleno, SinEmpleados, Fallo };
    Estado estado = Lleno;
    std::vector<FilaEstadistica> filas;
    int numeroError = 0;
    QString descripcionError;
};

using NombreDe = std::function<QString(int idEmpleado)>;
using Progreso = std::function<void(int porcentaje)>;

// The progress shown as the i-th of n employees (from 0) is reached:
// i × 100 / n rounded to the nearest whole number (halves to the even one),
// at most 100. The employee list shows one more below 100 (1, 26, 51, 76
// for four), the department list the value itself (0, 25, 50, 75).
int PorcentajeEmpleados(std::size_t i, std::size_t n);
int PorcentajeDepartamentos(std::size_t i, std::size_t n);

// Every employee of `empleados` (in that order) with his totals over the
// rows given (read from the file or made from a schedule held in memory);
// the gaps are counted over [desde, hasta]. The progress steps once for each
// employee the count meets, out of `plantilla` (the employees of the
// company; those of `empleados` when 0).
std::vector<FilaEstadistica> FilasEmpleados(FuentesEstadistica::Filas filas,
                                            const std::vector<int>& empleados, int desde,
                                            int hasta, const NombreDe& nombreDe,
                                            const Progreso& progreso = {},
                                            const std::optional<ReglasCuenta>& reglas = {},
                                            std::size_t plantilla = 0);

// Per department: "? (no asignado)" first, then the departments in the order
// of `departamentos` (those met that are not in it after them); only `solo`
// when it is not empty. Within a department the employees of `empleados` who
// worked at least one day in it, in that order. The progress starts at 0 for
// each department and steps once for each employee the count meets, out of
// `plantilla` (the employees of the company).
std::vector<FilaEstadistica> FilasDepartamentos(std::vector<FuentesEstadistica::GrupoDepartamento> grupos,
                                                const std::vector<int>& empleados,
                                                const QStringList& departamentos,
                                                const QString& solo, const NombreDe& nombreDe,
                                                const Progreso& progreso = {},
                                                const std::optional<ReglasCuenta>& reglas = {},
                                                std::size_t plantilla = 0);

// The same on the company file: the staff of the period ordered by first
// name (porNombre) or nickname. A failure gives Fallo and no rows, never a
// list of figures that look valid.
Resultado PorEmpleados(Database& db, int desde, int hasta, bool porNombre,
                       const NombreDe& nombreDe, const Progreso& progreso = {});
Resultado PorDepartamentos(Database& db, int desde, int hasta, bool porNombre,
                           const QStringList& departamentos, const QString& solo,
                           const NombreDe& nombreDe, const Progreso& progreso = {});

// The totals row of a list: the sums of its rows, minutes in 64 bits.
FilaEstadistica Totales(const std::vector<FilaEstadistica>& filas);

} // namespace CalculoEstadisticas
