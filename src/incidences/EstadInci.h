#pragma once

#include "incidences/clsEstadisticaInci.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Database;

// One row of the incidence statistics: an employee's totals of one type over
// the period, and the average per calendar day of the period.
struct FilaEstadInci {
    int idEmpleado = 0;
    QString nombre;
    clsEstadisticaInci e;
    float promedio = 0;
};

// The totals row: the sums of every column but the last, whose total is the
// largest value of the column (0 when all are 0 or less).
struct TotalesEstadInci {
    int dias = 0;
    int diasFest = 0;
    float total = 0;
    float totLab = 0;
    float totFest = 0;
    float promedio = 0;
    float maximo = 0;
};

// What the incidence statistics window computes: the employees of the period
// with the totals of one type, from two set queries and one pass of the
// totals engine.
namespace EstadInci {

// 0 valid; 1 either end is not a date; 2 the end is before the start.
int Validado(std::optional<int> desde, std::optional<int> hasta);

struct Resultado {
    enum Estado { Lleno, SinEmpleados, Fallo };
    Estado estado = Lleno;
    std::vector<FilaEstadInci> filas;
    int numeroError = 0; // Fallo: the error met
    QString descripcionError;
};

// The employees on the staff in the period (ordered by first name with
// porNombre, else by nickname), each with the totals of the type. nombreDe
// gives an employee's display text; progreso (0..100) follows the rows. A
// failure of the queries or the totals gives Fallo and no rows: a list of
// zeros would read as valid figures.
Resultado Calcular(Database& db, int idIncidencia, int desde, int hasta, bool porNombre,
                   const std::function<QString(int)>& nombreDe,
                   const std::function<void(int)>& progreso = {});

TotalesEstadInci Totales(const std::vector<FilaEstadInci>& filas);

// The percentage shown after row i of n (0 with one row).
int Porcentaje(std::size_t i, std::size_t n);

} // namespace EstadInci
