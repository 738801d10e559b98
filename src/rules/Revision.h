#pragma once

#include "rules/Regla.h"

#include <QStringList>
#include <functional>

class Database;

// What a review found: every rule's rows in rule order, and the rules that
// could not be checked, each with its reason. A failing rule does not stop
// the others.
struct ResultadoRevision {
    Resultados filas;
    QStringList errores;
    bool detenida = false;
    // Per rule, how long its check took (milliseconds).
    std::vector<qint64> milisegundos;
};

namespace Varios {
// Runs every rule over the period (both days included). progreso gets the
// percentage done and returns false to stop the review.
ResultadoRevision Revision(Database& db, const std::vector<Regla>& reglas, int inicio, int fin,
                           bool tramosContiguos,
                           const std::function<bool(int)>& progreso = {});
} // namespace Varios
