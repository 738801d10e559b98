#pragma once

#include "generator/Generacion.h"
#include "statistics/clsEstadistica.h"
#include "statistics/clsTotales.h"

#include <QString>
#include <vector>

// What the result preview shows of a generation before it is written: the
// day headers, which days were left alone and which miss the staff their
// types need, and each employee's totals counted by the statistics engine
// exactly as the statistics windows will count them once it is written.
namespace VistaPreviaGen {
enum class MarcaDia { Normal, Omitido, Incompleto };

// "L\n5": the weekday letter (L M X J V S D) and the day of the month.
QString Cabecera(int dia);
// One mark per day of the period. A day is incomplete when some type, not
// excluded that weekday nor (on a holiday) by its holiday box, has not
// exactly its staff.
std::vector<MarcaDia> Marcas(const Generacion& g, const CalendarioGen& cal);
// Per employee, in the generator's order.
struct Estadisticas {
    std::vector<clsEstadistica> porEmpleado;
    int diasTotMax = 0;
    qint64 hsTotMax = 0;
};
Estadisticas Calcular(const Generacion& g, const ReglasCuenta& reglas);
// The engine's rows of the schedule (ranges per employee and day).
FilasTramos Filas(const Generacion& g);
// Minutes as hours with at most two decimals in the user's number format
// (450 reads 7,5 in Spanish).
QString Horas(qint64 minutos);
} // namespace VistaPreviaGen
