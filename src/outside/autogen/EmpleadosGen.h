#pragma once

#include "outside/autogen/ColeccionGen.h"
#include "outside/autogen/EmpleadoGen.h"

// The employees of a generation, in priority order (the order of Add).
class EmpleadosGen : public ColeccionGen<EmpleadoGen> {};
