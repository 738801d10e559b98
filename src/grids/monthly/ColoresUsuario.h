#pragma once

#include "grids/monthly/BloqueHorarios.h"
#include "grids/monthly/EliminarHorarios.h"

class Database;

// The user colours of the monthly grid's cells (DiaEmple.Color), set or taken
// away over a block, each in one transaction (a failure rolls back and is
// told).
namespace Horario {

// Above this many cells the colouring asks first and marks the company for
// compaction.
constexpr int kCeldasPreguntaColor = 300;

// The question asked before colouring more than kCeldasPreguntaColor cells.
QString preguntaColorear(int celdas);

// The writes of a colouring, inside a transaction the caller holds, with the
// block's employees already prepared (BloqueDatos::preparar).
void pintarDias(Database& db, const BloqueDatos& b, int color);
void despintarDias(Database& db, const BloqueDatos& b);

// ColoreaSel: every day of the block gets the colour; a day record that
// exists keeps its comment and values, a missing one is created with the
// colour alone.
Borrado ColoreaSel(Database& db, const BloqueDatos& b, int color, int celdas);
// ColorAutoSel: takes the colour away; day records left with no comment
// (blank-only counts as none) and no incidence value are deleted.
Borrado ColorAutoSel(Database& db, const BloqueDatos& b, int celdas);

// Where the current cell goes after a colouring, so that the block shows its
// colours: right of the block's bottom-right corner, or, with the corner in
// the last day column, in that column one row down (the last row at most).
struct Posicion {
    int fila = 0;
    int dia = 0;
};
Posicion CeldaTrasColorear(int fila2, int dia2, int numFilas, int numDias);

} // namespace Horario
