#include "grids/monthly/TextoRejilla.h"

namespace Horario {

QString textoRejilla(const Datos& d) {
    QString out;
    for (int f = 0; f < d.numFilas(); ++f) {
        if (f > 0) out += QLatin1Char('\r');
        const Fila& fila = d.filas[std::size_t(f)];
        out += fila.nombre + QLatin1Char('\t') + fila.valorOrden;
        for (int k = 0; k < kDias; ++k) out += QLatin1Char('\t') + d.celda(f, k).texto;
    }
    return out;
}

} // namespace Horario
