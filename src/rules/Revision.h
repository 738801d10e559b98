#pragma once

#include "rules/Regla.h"

#include <QStringList>
#include <functional>

class Database;

// What a review found: every rule's rows in rule order; or, when it failed
// (the company could not be read or a rule could not be checked), that
// failure and no rows: the rules after the failing one are not run.
struct ResultadoRevision {
    Resultados filas;
    // How many rows the rules found, also those beyond the rows kept.
    std::size_t total = 0;
    QStringList errores;
    // The failure: its number and description.
    int numeroError = 0;
    QString descripcionError;
    bool detenida = false;
    // Some rule listed a summary in place of too many rows.
    bool demasiados = false;
    // Per rule, how long its check took (milliseconds).
    std::vector<qint64> milisegundos;
};

namespace Varios {
// Runs every rule over the period (both days included). progreso gets the
// percentage done and returns false to stop the review. Only the first
// `filasGuardadas` rows, in rule order, are kept; the rest are counted.
ResultadoRevision Revision(Database& db, const std::vector<Regla>& reglas, int inicio, int fin,
                           bool tramosContiguos,
                           const std::function<bool(int)>& progreso = {},
                           std::size_t filasGuardadas = std::size_t(-1));
} // namespace Varios
