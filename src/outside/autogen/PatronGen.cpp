#include "outside/autogen/PatronGen.h"

#include "outside/autogen/CosteGen.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace {

// Days from one shift of type t to the next one of the same type: one,
// plus the type's rest days, or two when the type cannot follow itself.
int cicloDe(const DatosGen& datos, int t) {
    return 1 + std::max(datos.descanso[std::size_t(t)], datos.chocan(t, t) ? 1 : 0);
}

// A place of Por Series' line: the type of its post and the post's number
// among that type's posts (from 0), or Descanso for a rest place.
struct LugarSerie {
    int tipo = PatronGen::Descanso;
    int puesto = 0;
};

// Por Series moves one place every Offset days, so an employee sees only a
// few places in a period. A post of a type with rest days after it takes
// as many places as its cycle, side by side; the employee on such a place
// works it on the days of his own cycle, (d + e) % cycle == 0 (a night
// with a day of rest: two places, the employees on them taking even and
// odd days in turn), so the type's series keep the rest, the post is still
// filled every day, and an employee moving on to another place of the type
// keeps his cadence. The posts keep their type order (a type's series
// follow one another), and the rest places lie spread among them by the
// work each place carries (a place worked one day in two counts half), so
// that every employee's series alternate work and rest and any run of
// places carries about the same work. `puestos` holds, per type, the posts
// the line carries.
std::vector<LugarSerie> lineaDeSeries(const DatosGen& datos, const std::vector<int>& puestos, int largo) {
    std::vector<LugarSerie> lugares;
    std::vector<double> trabajo;
    for (int t = 0; t < datos.numTipos; ++t) {
        const int ciclo = cicloDe(datos, t);
        for (int k = 0; k < puestos[std::size_t(t)]; ++k)
            for (int fase = 0; fase < ciclo; ++fase) {
                lugares.push_back({t, k});
                trabajo.push_back(1.0 / ciclo);
            }
    }
    const int total = std::max(largo, int(lugares.size()));
    int descansos = total - int(lugares.size());
    const double pendiente = std::accumulate(trabajo.begin(), trabajo.end(), 0.0);
    std::vector<LugarSerie> linea;
    linea.reserve(std::size_t(total));
    std::size_t siguiente = 0;
    double hecho = 0;
    for (int i = 0; i < total; ++i) {
        // A rest place wherever it keeps the work done so far closer to an
        // even share of the line.
        const double meta = pendiente * (i + 1) / total;
        const bool quedanLugares = siguiente < lugares.size();
        const bool descanso =
            !quedanLugares ||
            (descansos > 0 && std::abs(hecho - meta) < std::abs(hecho + trabajo[siguiente] - meta));
        if (descanso) {
            linea.push_back({});
            --descansos;
        } else {
            hecho += trabajo[siguiente];
            linea.push_back(lugares[siguiente++]);
        }
    }
    return linea;
}

// Por Series' line for the series that start on day `desde` and end before
// `hasta`: every post that any of those days asks for, so that each place
// keeps one type for the whole series however the days' posts change (a
// type given on weekdays only, a holiday). On a day without a place's post
// the employee on it rests.
std::vector<LugarSerie> lineaDeLaSerie(const DatosGen& datos, int desde, int hasta, int largo) {
    std::vector<int> puestos(static_cast<std::size_t>(datos.numTipos), 0);
    for (int d = desde; d < hasta; ++d)
        for (int t = 0; t < datos.numTipos; ++t)
            puestos[std::size_t(t)] = std::max(puestos[std::size_t(t)], datos.cupoDe(d, t));
    return lineaDeSeries(datos, puestos, largo);
}

// The types of a day's line for Incremental and Rotativa, place by place:
// posts type after type, then rest places up to `largo`. They move one
// place a day (or Offset places): a type with rest days after it is
// followed by as many rest places, so that following the line keeps that
// rest.
std::vector<int> lineaDelDia(const DatosGen& datos, int d, int largo) {
    std::vector<int> linea;
    int descansos = 0;
    for (int t = 0; t < datos.numTipos; ++t)
        for (int k = 0; k < datos.cupoDe(d, t); ++k) {
            linea.push_back(t);
            if (datos.tipoGen == 1 || datos.offset == 1)
                for (int r = 0; r < datos.descanso[std::size_t(t)]; ++r, ++descansos)
                    linea.push_back(PatronGen::Descanso);
        }
    linea.resize(std::size_t(std::max(largo, int(linea.size()))), PatronGen::Descanso);
    return linea;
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

// Por Series gives each employee one place of the line for Offset days, so
// a series of a type with rest days after it, or of a type that cannot be
// followed by itself, cannot be worked day after day. Where a planned
// shift would fall in the rest of an earlier one, or clash with the one of
// the day before, the day becomes a day off: the series keeps the days the
// rules allow (a night with a day of rest: night, rest, night ...).
void guardarDescansosEnSeries(const DatosGen& datos, PatronGen& patron) {
    const int D = datos.numDias;
    for (int e = 0; e < datos.numEmpleados; ++e) {
        int libreDesde = 0; // first day free of an earlier shift's rest
        int previo = PatronGen::Descanso;
        for (int d = 0; d < D; ++d) {
            int& t = patron.preferido[std::size_t(e * D + d)];
            if (t >= 0 && (d < libreDesde || (previo >= 0 && datos.chocan(previo, t)))) t = PatronGen::Descanso;
            if (t >= 0) libreDesde = d + 1 + datos.descanso[std::size_t(t)];
            previo = t;
        }
    }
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
    std::vector<LugarSerie> serie;
    for (int d = 0; d < D; ++d) {
        if (datos.tipoGen == 2) {
            // Por Series: one line for each run of Offset days.
            if (d % datos.offset == 0) serie = lineaDeLaSerie(datos, d, std::min(D, d + datos.offset), E);
            const int L = int(serie.size());
            for (int e = 0; e < E; ++e) {
                const LugarSerie& l = serie[std::size_t((e + d / datos.offset) % L)];
                const bool trabaja =
                    l.tipo >= 0 && l.puesto < datos.cupoDe(d, l.tipo) && (d + e) % cicloDe(datos, l.tipo) == 0;
                patron.preferido[std::size_t(e * D + d)] = trabaja ? l.tipo : PatronGen::Descanso;
            }
            continue;
        }
        const std::vector<int> linea = lineaDelDia(datos, d, E);
        const int L = int(linea.size());
        for (int e = 0; e < E; ++e) {
            const qint64 lugar = datos.tipoGen == 0 ? e + qint64(d) * datos.offset : inicio[std::size_t(e)] + d;
            int t = linea[std::size_t(lugar % L)];
            if (t >= 0 && !patron.tipoBloque.empty() && datos.bloque[std::size_t(d)] >= 0)
                t = patron.tipoBloque[std::size_t(e * datos.numBloques + datos.bloque[std::size_t(d)])];
            patron.preferido[std::size_t(e * D + d)] = t;
        }
    }
    if (datos.tipoGen == 2) guardarDescansosEnSeries(datos, patron);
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
