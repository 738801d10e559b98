#pragma once

// A benchmark runs with nobody to answer a message box: every message the
// program shows goes through the test seam, which stops the benchmark with
// the message instead of waiting for a click that never comes.
#include "platform/Mensajes.h"

#include <cstdio>
#include <cstdlib>

namespace Medicion {

inline void fallarEnMensajes() {
    ponerRespondedorMensajes([](const MensajeSolicitud& m) -> int {
        std::fprintf(stderr, "error: mensaje inesperado: %s\n", qPrintable(m.texto));
        std::exit(1);
    });
    ponerRespondedorEntradas([](const EntradaSolicitud& e) -> std::optional<QString> {
        std::fprintf(stderr, "error: petición inesperada: %s\n", qPrintable(e.texto));
        std::exit(1);
    });
}

} // namespace Medicion
