#pragma once

#include <vector>

// Overlap tests of a shift about to be written with the employee's shifts of
// the neighbouring days. A range whose end is at or before its start runs
// into the next day; a shift with such a range is special. Ranges that only
// touch do not collide. With the option prohibDiaSig no shift may follow a
// special shift. Shifts without ranges (absences) never collide. Nothing is
// written or shown; failures are logged and raised.
namespace BaseDatos {

enum ResultadoSolape { SinSolape = 0, SolapeAnterior = 1, SolapePosterior = 2 };

// Which neighbouring days a proposed shift is tested against.
enum class LadoSolape {
    Ambos,    // the day before, and the day after when the shift runs past midnight
    Anterior, // the day before only (first day of a pasted block)
    Posterior // the day after only (last day of a pasted block)
};

// A shift about to be written, as the overlap tests see it (times in minutes
// after midnight).
struct TurnoPropuesto {
    int idEmpleado = 0;
    int dia = 0;
    int inicio = 0; // start of its first range
    int fin = 0;    // end of its last range (Posterior: of its first range past midnight)
    bool diaSiguiente = false; // some range runs past midnight
    LadoSolape lado = LadoSolape::Ambos;
};

// 0 no collision, 1 with the day before, 2 with the day after (the day before
// wins when both collide).
int BuscaSolapes(int dia, int idEmpleado, int inicio, int fin, bool diaSiguiente);
// True when a shift starting at inicio collides with the day before.
bool BuscaSolapesIzq(int dia, int idEmpleado, int inicio);
// True when a shift whose range past midnight ends at fin collides with the
// day after.
bool BuscaSolapesDcha(int dia, int idEmpleado, int fin);

// The tests of many proposed shifts at once (pastes, drags over several
// cells): one ResultadoSolape per shift, in order, read with a few set queries.
std::vector<int> BuscaSolapesVarios(const std::vector<TurnoPropuesto>& turnos);

} // namespace BaseDatos
