#pragma once

#include <QString>

class Database;

// Moving the stored time ranges onto a new rounding step.
namespace CambioRedondeo {

// True when times stored on the old step need not lie on the new one: a
// larger step, or 15 to 10.
bool HaceFalta(int anterior, int nuevo);
// The confirmation question for the change.
QString Pregunta(int anterior, int nuevo);
// Asks the planner whether to go ahead with the change.
bool Confirmar(int anterior, int nuevo);
// Rounds every range down onto the new step, deletes the ranges that
// collapse to nothing (a range that was already of 24 hours stays) and the
// shifts of worked types left without ranges. Runs inside the caller's
// transaction, so the new step is stored with the data it describes; a
// failure throws with nothing of it left. Answers whether ranges were
// rewritten (false for a company without ranges).
bool AplicaNuevoRedondeo(Database& db, int nuevo);

} // namespace CambioRedondeo
