#include "outside/autogen/PatronGen.h"

#include "outside/autogen/CosteGen.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// The types of a day's line, place by place: posts type after type, then
// rest places up to `largo`.
std::vector<int> lineaDelDia(const DatosGen& datos, int d, int largo) {
    std::vector<int> linea;
    for (int t = 0; t < datos.numTipos; ++t)
        for (int k = 0; k < datos.cupoDe(d, t); ++k) linea.push_back(t);
    const int puestos = int(linea.size());
    const int total = std::max(largo, puestos);
    if (datos.tipoGen != 2) {
        // Incremental and Rotativa move one place a day (or Offset places):
        // a type with rest days after it is followed by as many rest places,
        // so that following the line keeps that rest.
        std::vector<int> conDescanso;
        int descansos = 0;
        for (int t : linea) {
            conDescanso.push_back(t);
            if (datos.tipoGen == 1 || datos.offset == 1)
                for (int k = 0; k < datos.descanso[std::size_t(t)]; ++k, ++descansos)
                    conDescanso.push_back(PatronGen::Descanso);
        }
        conDescanso.resize(std::size_t(std::max(total, puestos + descansos)), PatronGen::Descanso);
        return conDescanso;
    }
    // Por Series moves one place every Offset days, so an employee sees only
    // a few places in a period: the rest places lie spread among the posts,
    // and every employee's series alternate work and rest as the posts allow.
    const int descansos = total - puestos;
    std::vector<int> repartida;
    repartida.reserve(std::size_t(total));
    int siguiente = 0;
    for (int i = 0; i < total; ++i) {
        const bool descanso = (qint64(i + 1) * descansos) / total > (qint64(i) * descansos) / total;
        repartida.push_back(descanso ? PatronGen::Descanso : linea[std::size_t(siguiente++)]);
    }
    return repartida;
}

// Start places of the employees for Rotativa: each Offset places behind the
// one before (so it repeats that one's days Offset days later), the next
// free place where two would meet.
std::vector<int> inicioRotativa(int empleados, int offset) {
    std::vector<int> inicio(static_cast<std::size_t>(empleados));
    std::vector<bool> usado(static_cast<std::size_t>(empleados), false);
    for (int e = 0; e < empleados; ++e) {
        int p = int(((-qint64(e) * offset) % empleados + empleados) % empleados);
        while (usado[std::size_t(p)]) p = (p + 1) % empleados;
        usado[std::size_t(p)] = true;
        inicio[std::size_t(e)] = p;
    }
    return inicio;
}

} // namespace

PatronGen CrearPatron(DatosGen& datos) {
    const int E = datos.numEmpleados;
    const int D = datos.numDias;
    PatronGen patron;
    patron.preferido.assign(std::size_t(E) * std::size_t(D), PatronGen::SinPreferencia);

    // The rotation blocks' types: the posts of a full day, in turn.
    if (datos.numBloques > 0 && (datos.tipoGen == 0 || datos.tipoGen == 3)) {
        std::vector<int> puestos;
        for (int t = 0; t < datos.numTipos; ++t)
            for (int k = 0; k < datos.num[std::size_t(t)]; ++k) puestos.push_back(t);
        if (puestos.empty())
            for (int t = 0; t < datos.numTipos; ++t) puestos.push_back(t);
        std::vector<int> orden(static_cast<std::size_t>(E));
        std::iota(orden.begin(), orden.end(), 0);
        if (datos.tipoGen == 3) std::shuffle(orden.begin(), orden.end(), std::mt19937(datos.semilla));
        patron.tipoBloque.assign(std::size_t(E) * std::size_t(datos.numBloques), -1);
        for (int e = 0; e < E; ++e)
            for (int b = 0; b < datos.numBloques; ++b)
                patron.tipoBloque[std::size_t(e * datos.numBloques + b)] =
                    puestos[std::size_t((orden[std::size_t(e)] + b) % int(puestos.size()))];
    }
    if (datos.tipoGen == 3) return patron;

    const std::vector<int> inicio = inicioRotativa(E, datos.offset);
    for (int d = 0; d < D; ++d) {
        const std::vector<int> linea = lineaDelDia(datos, d, E);
        const int L = int(linea.size());
        for (int e = 0; e < E; ++e) {
            qint64 lugar = 0;
            switch (datos.tipoGen) {
            case 0: lugar = e + qint64(d) * datos.offset; break;
            case 1: lugar = inicio[std::size_t(e)] + d; break;
            default: lugar = e + d / datos.offset; break;
            }
            int t = linea[std::size_t(lugar % L)];
            if (t >= 0 && !patron.tipoBloque.empty() && datos.bloque[std::size_t(d)] >= 0)
                t = patron.tipoBloque[std::size_t(e * datos.numBloques + datos.bloque[std::size_t(d)])];
            patron.preferido[std::size_t(e * D + d)] = t;
        }
    }
    // ModoVacs 2: an absent employee's planned post stays empty.
    if (datos.modoVacs == 2)
        for (int e = 0; e < E; ++e)
            for (int d = 0; d < D; ++d) {
                const int t = patron.preferido[std::size_t(e * D + d)];
                if (t >= 0 && datos.ausente[std::size_t(e * D + d)] && datos.cupoDe(d, t) > 0) --datos.cupoDe(d, t);
            }
    // Without making up (Recuperar 0), a planned shift the employee cannot
    // do becomes a day off instead of another shift.
    if (datos.recuperar == 0)
        for (int e = 0; e < E; ++e)
            for (int d = 0; d < D; ++d) {
                int& t = patron.preferido[std::size_t(e * D + d)];
                if (t >= 0 && !datos.puede(e, d, t)) t = PatronGen::Descanso;
            }
    return patron;
}

double PatronGen::azar(const DatosGen& datos, int e, int d, int t) const {
    if (datos.tipoGen != 3) return 0;
    // A hash of the seed and the cell (splitmix64), the same on any machine.
    quint64 x = (quint64(datos.semilla) << 32) ^ (quint64(e) * 0x9E3779B97F4A7C15ull) ^ (quint64(d) << 20) ^ quint64(t);
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return PesosGen::Azar * double(x >> 11) / double(1ull << 53);
}
