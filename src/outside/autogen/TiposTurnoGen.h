#pragma once

#include "outside/TipoTurnoGen.h"
#include "outside/autogen/ColeccionGen.h"

// The shift types of a generation; the value v > 0 of a generated schedule
// is the type at position v of this collection.
class TiposTurnoGen : public ColeccionGen<TipoTurnoGen> {
public:
    // True: no shift on the day after a shift that passes midnight.
    bool prohibDiaSig() const { return prohibDiaSig_; }
    void setProhibDiaSig(bool prohibido) { prohibDiaSig_ = prohibido; }

private:
    bool prohibDiaSig_ = false;
};
