#pragma once

// The automatic generator library: its classes, one header each.
#include "outside/ConjuntoDias.h"
#include "outside/TipoTurnoGen.h"
