#pragma once

#include "exchange/TablaImportacion.h"
#include "exchange/ValidacionImportacion.h"

#include <QList>
#include <functional>

class Database;

// Writes the previewed rows as new employees of the company, all in one
// transaction: every row with some text is one employee, each chosen column
// filling its field (values trimmed; an empty value leaves the field empty;
// dates read as the planner types them). Existing employees are never
// changed. A row without a nickname gets "Apodo" and the next number that no
// employee has.
namespace EscrituraImportacion {

struct Resultado {
    bool hecho = false;
    int escritos = 0;
    QString mensaje; // the refusal; empty when written or when there was nothing to write
    int contextoAyuda = 0;
};

// `progreso` receives 0-100 now and then. Shows nothing: the caller tells the
// outcome. On any refusal nothing of the run stays in the company.
Resultado escribir(Database& db, const TablaImportacion::Filas& filas,
                   const QList<ValidacionImportacion::Columna>& columnas, int ayudaApodo,
                   const std::function<void(int)>& progreso = {});

} // namespace EscrituraImportacion
