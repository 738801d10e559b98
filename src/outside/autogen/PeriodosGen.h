#pragma once

#include "outside/autogen/ColeccionGen.h"
#include "outside/autogen/PeriodoGen.h"

// A collection of day runs, such as an employee's absences (TramosVacs).
// Runs may repeat or overlap and may lie partly outside the generated
// period: the generator takes their union inside the period.
class PeriodosGen : public ColeccionGen<PeriodoGen> {};
