#pragma once

#include <QString>

class Database;

// Moving the stored time ranges onto a new rounding step.
namespace CambioRedondeo {

enum Codigo { Aplicado = 0, Rechazado = 1, Fallo = 2 };

// True when times stored on the old step need not lie on the new one: a
// larger step, or 15 to 10.
bool HaceFalta(int anterior, int nuevo);
// The confirmation question for the change.
QString Pregunta(int anterior, int nuevo);
// Asks, then in one transaction rounds every range down onto the new step,
// deletes the ranges that collapse to nothing (a range that was already of 24
// hours stays) and the shifts of worked types left without ranges; sets
// glbCompactar. A company without ranges is left untouched. A failure is
// logged, rolled back and answered with Fallo.
Codigo AplicaNuevoRedondeo(Database& db, int anterior, int nuevo);

} // namespace CambioRedondeo
