#pragma once

#include "grids/monthly/BloqueHorarios.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class Database;

// The deletions of the monthly grid over a block of employees and days, each
// one transaction: a failure rolls the whole deletion back, is logged and
// told, and the function returns false. glbModificado is set only when a row
// was deleted or changed.
namespace Horario {

struct Borrado {
    bool hecho = false;   // ran to the end (false: rolled back, told)
    bool escrito = false; // something was deleted or changed
};

// Runs one bulk write over the block in a transaction: a failure rolls it
// back, is logged and told as `aviso` followed by the error's description.
// glbModificado is set only when a row changed.
Borrado enTransaccion(Database& db, const char* nombre, const BloqueDatos& b, const QString& aviso,
                      const std::function<void()>& escribir);

// eliminaSel: in shift mode (modo 0) the block's shifts with their departments
// worked; in incidence mode the block's values of that incidence type alone.
// Comments, user colours and other values stay. Above 300 cells it marks the
// company for compaction.
Borrado eliminaSel(Database& db, const BloqueDatos& b, int modo, int celdas);
// BorraTodo: every shift and every day record (comment, user colour, all
// incidence values) of the block's employees over its days; marks the company
// for compaction.
Borrado BorraTodo(Database& db, const BloqueDatos& b);
// EliminarComents: the day comments of the block (blank-only ones included);
// returns the (employee, day) of every comment removed.
std::pair<Borrado, std::vector<std::pair<int, int>>> EliminarComents(Database& db, const BloqueDatos& b);

// imgDelComent: the comment of one employee's day (the day record stays for
// the cleaning); glbModificado is set.
void QuitarComentario(Database& db, int idEmpleado, int dia);

} // namespace Horario
