#include "core/UtilidadesFechas.h"

#include "core/Globales.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "outside/KVUtils7.h"
#include "platform/DiaNumero.h"

#include <array>
#include <cmath>

qint32 glbNocheCacheDesde = -1;
qint32 glbNocheCacheHasta = -1;
qint32 glbNocheCacheMin = 0;

namespace {

struct Tramo {
    int desde;
    int hasta;
};

// A range of the day as one piece, or two when it crosses midnight.
int piezas(int desde, int hasta, bool dosSiCruza, std::array<Tramo, 2>& t) {
    if (!dosSiCruza) {
        t[0] = {desde, hasta};
        return 1;
    }
    t[0] = {0, hasta};
    t[1] = {desde, 1440};
    return 2;
}

} // namespace

namespace Utilidades {

void VaciarCacheNocturnos() {
    glbNocheCacheDesde = -1;
    glbNocheCacheHasta = -1;
    glbNocheCacheMin = 0;
}

qint32 MinutosNocturnos(int desde, int hasta, int nocheInicio, int nocheFin) {
    const int fin = hasta == 0 ? 1440 : hasta;
    std::array<Tramo, 2> rango{}, noche{};
    const int nRango = piezas(desde, fin, !(desde < fin), rango);
    const int nNoche = piezas(nocheInicio, nocheFin, nocheInicio > nocheFin, noche);
    qint32 total = 0;
    for (int i = 0; i < nRango; ++i)
        for (int j = 0; j < nNoche; ++j)
            total +=
                KVUtils7::SolapeMinutos(rango[std::size_t(i)].desde, rango[std::size_t(i)].hasta,
                                        noche[std::size_t(j)].desde, noche[std::size_t(j)].hasta);
    return total;
}

qint32 MinutosNocturnos(int desde, int hasta) {
    // The cache also remembers the window it was computed with, so a changed
    // night window never answers with the old one.
    static int nocheCache[2] = {-1, -1};
    if (glbNocheCacheDesde >= 0 && desde == glbNocheCacheDesde && hasta == glbNocheCacheHasta &&
        nocheCache[0] == glbNocheInicio && nocheCache[1] == glbNocheFin)
        return glbNocheCacheMin;
    const qint32 total = MinutosNocturnos(desde, hasta, glbNocheInicio, glbNocheFin);
    glbNocheCacheDesde = desde;
    glbNocheCacheHasta = hasta;
    glbNocheCacheMin = total;
    nocheCache[0] = glbNocheInicio;
    nocheCache[1] = glbNocheFin;
    return total;
}

int Edad(double nacimiento) {
    return Edad(nacimiento, DiaNumero::hoy());
}

int Edad(double nacimiento, int hoy) {
    ErrorScope scope("Utilidades \\ Edad");
    try {
        if (!std::isfinite(nacimiento)) throw ErrorEjecucion(6);
        const QDate n = DiaNumero::aFecha(Int(nacimiento));
        const QDate h = DiaNumero::aFecha(hoy);
        if (!n.isValid() || !h.isValid()) throw ErrorEjecucion(6);
        // This year's birthday; 29 February becomes 1 March in other years.
        const QDate cumple = QDate(h.year(), n.month(), 1).addDays(n.day() - 1);
        return h.year() - n.year() - (h < cumple ? 1 : 0);
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace Utilidades
