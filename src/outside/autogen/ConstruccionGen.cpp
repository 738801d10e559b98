#include "outside/autogen/ConstruccionGen.h"

#include <algorithm>
#include <numeric>
#include <random>

bool CabeTurno(const DatosGen& datos, const HorarioGen& h, int e, int d, int t) {
    if (!datos.puede(e, d, t)) return false;
    // Rest asked by an earlier shift.
    int maxDescanso = 0;
    for (int x : datos.descanso) maxDescanso = std::max(maxDescanso, x);
    for (int k = 1; k <= maxDescanso && d - k >= 0; ++k) {
        const int a = h.en(e, d - k);
        if (a >= 0 && datos.descanso[std::size_t(a)] >= k) return false;
    }
    if (d > 0 && h.en(e, d - 1) >= 0 && datos.chocan(h.en(e, d - 1), t)) return false;
    // This shift's rest and clash with the days after it.
    for (int k = 1; k <= datos.descanso[std::size_t(t)] && d + k < datos.numDias; ++k)
        if (h.en(e, d + k) >= 0) return false;
    if (d + 1 < datos.numDias && h.en(e, d + 1) >= 0 && datos.chocan(t, h.en(e, d + 1))) return false;
    return true;
}

namespace {

// Employees matched to the posts of one day, each type with its number of
// posts: augmenting paths keep the number of filled posts at its maximum
// while the employees tried first keep their places.
class AsignacionDia {
public:
    AsignacionDia(const DatosGen& datos, const HorarioGen& h, int d, const std::vector<int>& libres)
        : datos_(datos), libres_(libres), tipoDe_(std::size_t(datos.numEmpleados), -1),
          ocupantes_(std::size_t(datos.numTipos)) {
        candidatos_.resize(std::size_t(datos.numEmpleados));
        visto_.assign(std::size_t(datos.numTipos), false);
        for (int t = 0; t < datos.numTipos; ++t) puestos_ += datos.cupoDe(d, t);
        for (int e : libres)
            for (int t = 0; t < datos.numTipos; ++t)
                if (datos.cupoDe(d, t) > 0 && CabeTurno(datos, h, e, d, t))
                    candidatos_[std::size_t(e)].push_back(t);
        d_ = d;
    }

    // Puts e in the list of its types in the order given (preferred first).
    void ordenarTipos(int e, const std::vector<int>& prioridad) {
        auto& c = candidatos_[std::size_t(e)];
        std::stable_sort(c.begin(), c.end(), [&](int a, int b) {
            return prioridad[std::size_t(a)] < prioridad[std::size_t(b)];
        });
    }

    // Gives e a post, moving others along an augmenting path if need be.
    // A search that fails leaves the matching as it was, and every type it
    // reached can lead no later search to a free post either until the
    // matching changes: those marks stay, so that the employees left over
    // on a day with every post filled, or with posts nobody can reach,
    // cost next to nothing.
    bool asignar(int e) {
        if (cubiertos_ == puestos_) return false;
        if (!aumentar(e, visto_)) return false;
        ++cubiertos_;
        std::fill(visto_.begin(), visto_.end(), false);
        return true;
    }

    int tipoDe(int e) const { return tipoDe_[std::size_t(e)]; }

private:
    bool aumentar(int e, std::vector<bool>& visto) {
        for (int t : candidatos_[std::size_t(e)]) {
            if (visto[std::size_t(t)]) continue;
            visto[std::size_t(t)] = true;
            auto& oc = ocupantes_[std::size_t(t)];
            if (int(oc.size()) < datos_.cupoDe(d_, t)) {
                oc.push_back(e);
                tipoDe_[std::size_t(e)] = t;
                return true;
            }
            for (std::size_t i = 0; i < oc.size(); ++i) {
                const int otro = oc[i];
                if (aumentar(otro, visto)) {
                    // `otro` moved to another type; e takes its place here.
                    oc[i] = e;
                    tipoDe_[std::size_t(e)] = t;
                    return true;
                }
            }
        }
        return false;
    }

    const DatosGen& datos_;
    std::vector<int> libres_;
    std::vector<int> tipoDe_;
    std::vector<std::vector<int>> ocupantes_;
    std::vector<std::vector<int>> candidatos_;
    std::vector<bool> visto_;
    int puestos_ = 0;   // posts of the day
    int cubiertos_ = 0; // posts filled
    int d_ = 0;
};

} // namespace

HorarioGen ConstruirHorario(const DatosGen& datos, const PatronGen& patron, const MetasGen& metas) {
    const int E = datos.numEmpleados;
    const int D = datos.numDias;
    const int T = datos.numTipos;
    HorarioGen h(D, E);
    std::mt19937 azar(datos.semilla);
    std::vector<double> trabajo(static_cast<std::size_t>(E), 0);
    std::vector<double> desempate(static_cast<std::size_t>(E));
    // Free weekends so far: libre[e][w].
    std::vector<std::vector<int>> libre(static_cast<std::size_t>(E), std::vector<int>(metas.diasDeFinde.size(), 1));
    // Types worked in the current rotation block.
    std::vector<std::vector<int>> usadoBloque(static_cast<std::size_t>(E), std::vector<int>(std::size_t(T), 0));

    for (int d = 0; d < D; ++d) {
        if (d > 0 && datos.bloque[std::size_t(d)] != datos.bloque[std::size_t(d - 1)])
            for (auto& u : usadoBloque) std::fill(u.begin(), u.end(), 0);
        for (auto& x : desempate) x = std::uniform_real_distribution<double>(0, 1)(azar);
        const int w = datos.finde[std::size_t(d)];

        // What it would cost each employee to work today (lower works first).
        std::vector<double> peso(static_cast<std::size_t>(E), 0);
        for (int e = 0; e < E; ++e) {
            double p = desempate[std::size_t(e)];
            const int pref = patron.en(datos, e, d);
            if (pref == PatronGen::Descanso) p += PesosGen::FueraDePatron;
            else if (pref >= 0) p -= PesosGen::FueraDePatron;
            if (metas.repartir) {
                const double esperado = metas.cuota[std::size_t(e)] * (d + 1) / D;
                p += metas.pesoDesviacion * (trabajo[std::size_t(e)] - esperado) * (datos.recuperar == 2 ? 1.0 : 1.0);
            }
            p += PesosGen::Prioridad * e / E;
            if (w >= 0) {
                if (!libre[std::size_t(e)][std::size_t(w)]) {
                    p -= PesosGen::FindeQueFalta; // this weekend is lost already
                } else {
                    for (const VentanaFinde& v : metas.ventanas) {
                        if (w < v.primero || w >= v.primero + v.cuantos) continue;
                        int libres = 0;
                        int porVenir = 0;
                        for (int x = v.primero; x < v.primero + v.cuantos; ++x) {
                            if (x < w) libres += libre[std::size_t(e)][std::size_t(x)];
                            else if (x > w) ++porVenir;
                        }
                        if (libres + porVenir < v.libres) p += PesosGen::FindeQueFalta;
                    }
                }
            }
            peso[std::size_t(e)] = p;
        }
        std::vector<int> orden(static_cast<std::size_t>(E));
        std::iota(orden.begin(), orden.end(), 0);
        std::stable_sort(orden.begin(), orden.end(),
                         [&](int a, int b) { return peso[std::size_t(a)] < peso[std::size_t(b)]; });

        AsignacionDia dia(datos, h, d, orden);
        for (int e : orden) {
            std::vector<int> prioridad(static_cast<std::size_t>(T), 3);
            const int pref = patron.en(datos, e, d);
            for (int t = 0; t < T; ++t) {
                if (usadoBloque[std::size_t(e)][std::size_t(t)]) prioridad[std::size_t(t)] = 1;
                if (t == pref) prioridad[std::size_t(t)] = 0;
                else if (!patron.tipoBloque.empty() && datos.bloque[std::size_t(d)] >= 0 &&
                         patron.tipoBloque[std::size_t(e * datos.numBloques + datos.bloque[std::size_t(d)])] == t &&
                         prioridad[std::size_t(t)] > 2)
                    prioridad[std::size_t(t)] = 2;
            }
            dia.ordenarTipos(e, prioridad);
        }
        for (int e : orden) dia.asignar(e);
        for (int e = 0; e < E; ++e) {
            const int t = dia.tipoDe(e);
            if (t < 0) continue;
            h.en(e, d) = t;
            trabajo[std::size_t(e)] += datos.recuperar == 2 ? datos.minutos[std::size_t(t)] : 1;
            usadoBloque[std::size_t(e)][std::size_t(t)] = 1;
            if (w >= 0) libre[std::size_t(e)][std::size_t(w)] = 0;
        }
    }
    return h;
}

int CotaPuestos(const DatosGen& datos) {
    const HorarioGen vacio(datos.numDias, datos.numEmpleados);
    std::vector<int> todos(static_cast<std::size_t>(datos.numEmpleados));
    std::iota(todos.begin(), todos.end(), 0);
    int cota = 0;
    for (int d = 0; d < datos.numDias; ++d) {
        AsignacionDia dia(datos, vacio, d, todos);
        for (int e : todos) cota += dia.asignar(e) ? 1 : 0;
    }
    return cota;
}

bool HorarioValido(const DatosGen& datos, const HorarioGen& h) {
    std::vector<int> cuenta(datos.cupo.size(), 0);
    for (int e = 0; e < datos.numEmpleados; ++e)
        for (int d = 0; d < datos.numDias; ++d) {
            const int t = h.en(e, d);
            if (t < 0) continue;
            if (t >= datos.numTipos || !CabeTurno(datos, h, e, d, t)) return false;
            ++cuenta[std::size_t(d * datos.numTipos + t)];
        }
    for (std::size_t i = 0; i < cuenta.size(); ++i)
        if (cuenta[i] > datos.cupo[i]) return false;
    return true;
}
