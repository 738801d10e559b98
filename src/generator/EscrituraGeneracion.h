#pragma once

#include "generator/Generacion.h"

#include <QString>
#include <functional>

class Database;

// Writes an accepted schedule into the company in one transaction: the
// chosen employees' shifts on the days the generator filled are deleted (only
// worked shifts unless absences are ignored), the types the company lacks are
// created (matched by abbreviation), and one shift is inserted per assigned
// employee and day, with, by option, the employee's department in each of its
// ranges. A cell on a day whose shift had to stay (an omitted day, a kept
// absence) is never written: it is skipped and logged. A failure rolls
// everything back and leaves the file as it was.
namespace EscrituraGeneracion {
struct Resultado {
    bool ok = false;
    int insertados = 0;
    int saltados = 0; // cells left alone because their day kept a shift
    int tiposCreados = 0;
    QString error;
};
using Progreso = std::function<void(int porcentaje)>;
Resultado Escribir(Database& db, const Generacion& g, const CalendarioGen& cal, bool asignarDptos,
                   const Progreso& progreso = {});
} // namespace EscrituraGeneracion
