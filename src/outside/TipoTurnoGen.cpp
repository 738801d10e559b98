/*
 * Adds up the minutes of a shift's ranges, whole or cut to the next day or a night window. Each
 * total sums range by range, so minutes covered by two ranges count twice.
 */
#include "outside/TipoTurnoGen.h"

#include <algorithm>

namespace {
constexpr int MinutosDiaTipo = 1440;

int solapeTipo(int a1, int b1, int a2, int b2) {
    return std::max(0, std::min(b1, b2) - std::max(a1, a2));
}

// The minutes of [desde, hasta) that fall inside the night window of any day
// around it.
int nocturnos(int desde, int hasta, int inicioNoche, int finNoche) {
    if (finNoche == 0) finNoche = MinutosDiaTipo;
    if (inicioNoche == finNoche || hasta <= desde) return 0;
    // A window over midnight, 1320 to 360, is 1440 - 1320 + 360 = 480 long.
    const int largo = finNoche > inicioNoche ? finNoche - inicioNoche
                                             : MinutosDiaTipo - inicioNoche + finNoche;
    int total = 0;
    // Starts a day early because the previous night reaches into this morning: with that window,
    // 300-600 gets its 60 minutes from -120 to 360.
    for (int dia = -1; dia <= 2; ++dia) {
        const int a = dia * MinutosDiaTipo + inicioNoche;
        total += solapeTipo(desde, hasta, a, a + largo);
    }
    return total;
}
} // namespace

void TipoTurnoGen::AddTramo(int inicio, int fin, const QString& clave) {
    tramos_.Add(TramoGen(inicio, fin), clave);
}

int TipoTurnoGen::MinutosTotales() const {
    int total = 0;
    for (const TramoGen& t : tramos_) total += t.Minutos();
    return total;
}

int TipoTurnoGen::MinutosDiaSig() const {
    int total = 0;
    for (const TramoGen& t : tramos_) total += solapeTipo(t.Inicio(), t.Fin(), MinutosDiaTipo, 2 * MinutosDiaTipo);
    return total;
}

int TipoTurnoGen::MinutosNocturnos(int inicioNoche, int finNoche) const {
    int total = 0;
    for (const TramoGen& t : tramos_) total += nocturnos(t.Inicio(), t.Fin(), inicioNoche, finNoche);
    return total;
}

int TipoTurnoGen::MinutosNocturnosDiaSig(int inicioNoche, int finNoche) const {
    int total = 0;
    // Raising the start to 1440 drops the part before midnight; a range ending by then becomes
    // empty or reversed and counts 0.
    for (const TramoGen& t : tramos_)
        total += nocturnos(std::max(t.Inicio(), MinutosDiaTipo), t.Fin(), inicioNoche, finNoche);
    return total;
}

bool TipoTurnoGen::Especial() const {
    return std::any_of(tramos_.begin(), tramos_.end(),
                       [](const TramoGen& t) { return t.Fin() > MinutosDiaTipo; });
}
