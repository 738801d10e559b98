#pragma once

// The automatic generator library: its classes, one header each. The shift
// types, ranges and day sets live in kv_outside (the daily posts use them
// too); the generator itself is kv_autogen.
#include "outside/ConjuntoDias.h"
#include "outside/TipoTurnoGen.h"
#include "outside/TramoGen.h"
#include "outside/TramosGen.h"
#include "outside/autogen/EmpleadoGen.h"
#include "outside/autogen/EmpleadosGen.h"
#include "outside/autogen/ErroresGen.h"
#include "outside/autogen/GeneradorTurnos.h"
#include "outside/autogen/PeriodoGen.h"
#include "outside/autogen/PeriodosGen.h"
#include "outside/autogen/TiposTurnoGen.h"
