#pragma once

#include "outside/autogen/CosteGen.h"
#include "outside/autogen/DatosGen.h"
#include "outside/autogen/PatronGen.h"

// True when employee e may work type t on day d of `h`, given the shifts the
// schedule already has on the days around it (rest after a type, clashes
// with the day before or after). The employee's own shift of day d is not
// looked at.
bool CabeTurno(const DatosGen& datos, const HorarioGen& h, int e, int d, int t);

// The fast construction: day by day, the pattern's shifts first, then the
// remaining posts given to the employees who need them most (free weekends,
// fair shares, rotation, priority), with as many posts filled each day as
// the day's free employees allow (a maximum matching of employees to posts).
// Never breaks a hard rule.
HorarioGen ConstruirHorario(const DatosGen& datos, const PatronGen& patron, const MetasGen& metas);

// The most posts any schedule could fill: day by day, the largest number of
// posts the employees free that day can take, one post each (a maximum
// matching), ignoring the rules between days.
int CotaPuestos(const DatosGen& datos);

// True when `h` keeps every hard rule of `datos` (the solver's own check;
// the independent one is ComprobarHorario).
bool HorarioValido(const DatosGen& datos, const HorarioGen& h);
