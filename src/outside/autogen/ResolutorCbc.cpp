#include "outside/autogen/ResolutorGen.h"

#include "outside/autogen/ConstruccionGen.h"
#include "outside/autogen/ModeloMip.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>

namespace {

// Largest sub-problem handed to the solver, in assignment variables: small
// parts make cheap simplex iterations, so more rounds fit in the run's work.
constexpr int VariablesVecindario = 600;
constexpr int NodosPorRonda = 100;
// A coverage pass (the posts alone, over the whole period) takes employees
// up to this many assignment variables: about a hundred employees' month
// of ten types, whose model CBC solves in a second or two.
constexpr int VariablesCobertura = 25000;
// The run's work: simplex iterations over all its rounds (besides the
// coverage passes, one for every VariablesCobertura of the instance and one
// more). Counted, not timed, so that the same inputs give the same rounds on
// any machine; with the passes it takes a few seconds of one core at any
// size (about 10 s at 500 employees and ten types), so with every core busy
// with other work it ends within a third of the default 60 s cap.
constexpr long long IteracionesPorEjecucion = 80000;

// A part of the schedule that the solver may change: some employees over a
// run of days; the rest stays as it is.
struct Vecindario {
    std::vector<int> empleados;
    int desde = 0;
    int hasta = 0; // one past the last day
};

// How a part is handed to CBC.
struct AjustesParte {
    double segundos = 0;
    int nodos = 0;
    ModeloMip::Busqueda busqueda = ModeloMip::Busqueda::Rapida;
    bool desdeHorario = true; // the current schedule is the search's start
    bool soloPuestos = false;  // the objective is the posts filled alone
};

// Rewrites the part of `h` that `v` names with the best the solver finds
// for it, everything else fixed. False when the solver gave nothing; the
// solver's own figures are left in `sol`.
bool resolverVecindario(const DatosGen& datos, const PatronGen& patron, const MetasGen& metas, HorarioGen& h,
                        const Vecindario& v, const AjustesParte& ajustes, TrabajoGen& trabajo,
                        ModeloMip::Solucion& s) {
    const int E = datos.numEmpleados;
    const int T = datos.numTipos;
    HorarioGen fijo = h;
    for (int e : v.empleados)
        for (int d = v.desde; d < v.hasta; ++d) fijo.en(e, d) = -1;
    std::vector<bool> dentro(static_cast<std::size_t>(E), false);
    for (int e : v.empleados) dentro[std::size_t(e)] = true;

    ModeloMip mip;
    // The column of employee e on day d with type t, or -1.
    std::vector<int> local(static_cast<std::size_t>(E), -1);
    for (std::size_t i = 0; i < v.empleados.size(); ++i) local[std::size_t(v.empleados[i])] = int(i);
    const int dias = v.hasta - v.desde;
    std::vector<int> x(v.empleados.size() * std::size_t(std::max(0, dias)) * std::size_t(T), -1);
    auto celda = [&](int e, int d, int t) {
        return (std::size_t(local[std::size_t(e)]) * std::size_t(dias) + std::size_t(d - v.desde)) * std::size_t(T) +
               std::size_t(t);
    };
    auto col = [&](int e, int d, int t) { return d < v.desde || d >= v.hasta ? -1 : x[celda(e, d, t)]; };
    bool alguna = false;
    for (int e : v.empleados)
        for (int d = v.desde; d < v.hasta; ++d) {
            const int pref = patron.en(datos, e, d);
            for (int t = 0; t < T; ++t) {
                if (datos.cupoDe(d, t) == 0 || !CabeTurno(datos, fijo, e, d, t)) continue;
                double coste = -PesosGen::PuestoVacio;
                if (!ajustes.soloPuestos) {
                    coste += PesosGen::Prioridad * e / E + patron.azar(datos, e, d, t);
                    if (pref == t) coste -= PesosGen::FueraDePatron;
                    if (pref == PatronGen::Descanso) coste += PesosGen::FueraDePatron;
                }
                const int c = mip.columna(0, 1, coste, true);
                x[celda(e, d, t)] = c;
                alguna = true;
                if (ajustes.desdeHorario) mip.inicio(c, h.en(e, d) == t ? 1 : 0);
            }
        }
    if (!alguna) return false;

    // One shift a day per employee, rest after a type and clashes with the
    // next day, as one row per employee and day: the day's shifts and every
    // earlier shift of the part whose rest (or a clash with whatever
    // follows it) covers that day, of which at most one may be worked. Any
    // two of them exclude each other, so the row is as tight as the rules;
    // a clash with some types of the next day only stays a row of its own.
    int maxDescanso = 1;
    for (int k : datos.descanso) maxDescanso = std::max(maxDescanso, k);
    std::vector<bool> chocaConTodos(static_cast<std::size_t>(T), true);
    for (int a = 0; a < T; ++a)
        for (int b = 0; b < T; ++b) chocaConTodos[std::size_t(a)] = chocaConTodos[std::size_t(a)] && datos.chocan(a, b);
    auto cubre = [&](int a, int k) { return k <= datos.descanso[std::size_t(a)] || (k == 1 && chocaConTodos[std::size_t(a)]); };
    for (int e : v.empleados)
        for (int d = v.desde; d < v.hasta; ++d) {
            std::vector<int> cs;
            for (int t = 0; t < T; ++t)
                if (col(e, d, t) >= 0) cs.push_back(col(e, d, t));
            for (int k = 1; k <= maxDescanso && d - k >= v.desde; ++k)
                for (int a = 0; a < T; ++a)
                    if (cubre(a, k) && col(e, d - k, a) >= 0) cs.push_back(col(e, d - k, a));
            if (cs.size() > 1) mip.fila(cs, std::vector<double>(cs.size(), 1), 0, 1);
            for (int a = 0; a < T && d + 1 < v.hasta; ++a) {
                const int ca = col(e, d, a);
                if (ca < 0 || cubre(a, 1)) continue;
                std::vector<int> fila{ca};
                for (int b = 0; b < T; ++b)
                    if (datos.chocan(a, b) && col(e, d + 1, b) >= 0) fila.push_back(col(e, d + 1, b));
                if (fila.size() > 1) mip.fila(fila, std::vector<double>(fila.size(), 1), 0, 1);
            }
        }
    // Posts per day and type, less those taken by the fixed employees.
    for (int d = v.desde; d < v.hasta; ++d)
        for (int t = 0; t < T; ++t) {
            std::vector<int> cs;
            for (int e : v.empleados)
                if (col(e, d, t) >= 0) cs.push_back(col(e, d, t));
            if (cs.empty()) continue;
            int ocupados = 0;
            for (int e = 0; e < E; ++e) ocupados += !dentro[std::size_t(e)] && fijo.en(e, d) == t ? 1 : 0;
            mip.fila(cs, std::vector<double>(cs.size(), 1), 0, std::max(0, datos.cupoDe(d, t) - ocupados));
        }

    const std::vector<int> ninguno;
    for (int e : ajustes.soloPuestos ? ninguno : v.empleados) {
        // Fair share.
        if (metas.repartir) {
            double fijoTrabajo = 0;
            for (int d = 0; d < datos.numDias; ++d)
                if (fijo.en(e, d) >= 0) fijoTrabajo += datos.recuperar == 2 ? datos.minutos[std::size_t(fijo.en(e, d))] : 1;
            std::vector<int> cs;
            std::vector<double> co;
            for (int d = v.desde; d < v.hasta; ++d)
                for (int t = 0; t < T; ++t)
                    if (col(e, d, t) >= 0) {
                        cs.push_back(col(e, d, t));
                        co.push_back(datos.recuperar == 2 ? datos.minutos[std::size_t(t)] : 1);
                    }
            if (!cs.empty()) {
                cs.push_back(mip.columna(0, 1e9, metas.pesoDesviacion, false));
                co.push_back(-1);
                cs.push_back(mip.columna(0, 1e9, metas.pesoDesviacion, false));
                co.push_back(1);
                // The margin around the share costs nothing.
                cs.push_back(mip.columna(-metas.margen, metas.margen, 0, false));
                co.push_back(1);
                const double resto = metas.cuota[std::size_t(e)] - fijoTrabajo;
                mip.fila(cs, co, resto, resto);
            }
        }
        // Free weekends.
        if (!metas.ventanas.empty()) {
            std::vector<int> libreVar(metas.diasDeFinde.size(), -1);
            std::vector<int> libreFijo(metas.diasDeFinde.size(), 1);
            for (std::size_t w = 0; w < metas.diasDeFinde.size(); ++w) {
                bool toca = false;
                for (int d : metas.diasDeFinde[w]) {
                    if (fijo.en(e, d) >= 0) libreFijo[w] = 0;
                    if (d >= v.desde && d < v.hasta) toca = true;
                }
                if (!toca || !libreFijo[w]) continue;
                const int f = mip.columna(0, 1, 0, false);
                libreVar[w] = f;
                for (int d : metas.diasDeFinde[w]) {
                    if (d < v.desde || d >= v.hasta) continue;
                    std::vector<int> fila{f};
                    for (int t = 0; t < T; ++t)
                        if (col(e, d, t) >= 0) fila.push_back(col(e, d, t));
                    if (fila.size() > 1) mip.fila(fila, std::vector<double>(fila.size(), 1), 0, 1);
                }
            }
            for (const VentanaFinde& ventana : metas.ventanas) {
                std::vector<int> cs;
                int constantes = 0;
                for (int w = ventana.primero; w < ventana.primero + ventana.cuantos; ++w) {
                    if (libreVar[std::size_t(w)] >= 0) cs.push_back(libreVar[std::size_t(w)]);
                    else constantes += libreFijo[std::size_t(w)];
                }
                if (cs.empty() || ventana.libres - constantes <= 0) continue;
                std::vector<double> co(cs.size(), 1);
                cs.push_back(mip.columna(0, 1e9, PesosGen::FindeQueFalta, false));
                co.push_back(1);
                mip.fila(cs, co, ventana.libres - constantes, 1e9);
            }
        }
        // Rotation blocks.
        if (datos.numBloques > 0) {
            std::map<int, std::set<int>> fijos;
            std::map<int, std::map<int, std::vector<int>>> vars; // block -> type -> columns
            for (int d = 0; d < datos.numDias; ++d) {
                const int b = datos.bloque[std::size_t(d)];
                if (fijo.en(e, d) >= 0) fijos[b].insert(fijo.en(e, d));
                if (d >= v.desde && d < v.hasta)
                    for (int t = 0; t < T; ++t)
                        if (col(e, d, t) >= 0) vars[b][t].push_back(col(e, d, t));
            }
            for (const auto& [b, porTipo] : vars) {
                std::vector<int> ys;
                for (const auto& [t, cs] : porTipo) {
                    if (fijos[b].count(t)) continue;
                    const int y = mip.columna(0, 1, 0, false);
                    ys.push_back(y);
                    for (int c : cs) mip.fila({y, c}, {1, -1}, 0, 1e9);
                }
                if (ys.empty()) continue;
                std::vector<double> co(ys.size(), -1);
                ys.push_back(mip.columna(0, 1e9, PesosGen::TipoExtraBloque, false));
                co.push_back(1);
                mip.fila(ys, co, double(fijos[b].size()) - 1, 1e9);
            }
        }
    }

    s = mip.resolver(ajustes.nodos, ajustes.segundos, ajustes.busqueda);
    trabajo.nodos += s.nodos;
    trabajo.iteraciones += s.iteraciones;
    if (!s.hallada) return false;
    for (int e : v.empleados)
        for (int d = v.desde; d < v.hasta; ++d) h.en(e, d) = -1;
    for (int e : v.empleados)
        for (int d = v.desde; d < v.hasta; ++d)
            for (int t = 0; t < T; ++t)
                if (col(e, d, t) >= 0 && s.valores[std::size_t(col(e, d, t))] > 0.5) h.en(e, d) = t;
    return true;
}

// The days where some post is left empty.
std::vector<int> diasConHueco(const DatosGen& datos, const HorarioGen& h) {
    std::vector<int> dias;
    std::vector<int> ocupados(static_cast<std::size_t>(std::max(1, datos.numTipos)));
    for (int d = 0; d < datos.numDias; ++d) {
        std::fill(ocupados.begin(), ocupados.end(), 0);
        for (int e = 0; e < datos.numEmpleados; ++e)
            if (h.en(e, d) >= 0) ++ocupados[std::size_t(h.en(e, d))];
        for (int t = 0; t < datos.numTipos; ++t)
            if (ocupados[std::size_t(t)] < datos.cupoDe(d, t)) {
                dias.push_back(d);
                break;
            }
    }
    return dias;
}

// The employees of a coverage pass: from position `desde` of `barajados`
// on, as many as their shifts that could fill a post fit in
// VariablesCobertura (one at least).
std::vector<int> grupoCobertura(const DatosGen& datos, const std::vector<int>& barajados, std::size_t desde) {
    std::vector<int> grupo;
    int variables = 0;
    for (std::size_t i = desde; i < barajados.size(); ++i) {
        int suyas = 0;
        for (int d = 0; d < datos.numDias; ++d)
            for (int t = 0; t < datos.numTipos; ++t)
                suyas += datos.cupoDe(d, t) > 0 && datos.puede(barajados[i], d, t) ? 1 : 0;
        if (!grupo.empty() && variables + suyas > VariablesCobertura) break;
        grupo.push_back(barajados[i]);
        variables += suyas;
    }
    return grupo;
}

// The employees of a part put around a day with an empty post: first those
// the day's own rules let take an empty post's type and who do not work
// that day (free, or kept off it by a shift's rest or clash nearby, which
// the part may move), up to half; then those who could take it but work
// another type; then the others, who may take over what these leave; each
// group in the order `barajados` gives.
std::vector<int> candidatosHueco(const DatosGen& datos, const HorarioGen& h, const std::vector<int>& barajados,
                                 int dia, std::size_t cabe) {
    std::vector<int> ocupados(static_cast<std::size_t>(std::max(1, datos.numTipos)), 0);
    for (int e = 0; e < datos.numEmpleados; ++e)
        if (h.en(e, dia) >= 0) ++ocupados[std::size_t(h.en(e, dia))];
    auto puedeHueco = [&](int e) {
        for (int t = 0; t < datos.numTipos; ++t)
            if (ocupados[std::size_t(t)] < datos.cupoDe(dia, t) && datos.puede(e, dia, t)) return true;
        return false;
    };
    std::vector<int> libres, trabajan, resto;
    for (int e : barajados)
        (!puedeHueco(e) ? resto : h.en(e, dia) < 0 ? libres : trabajan).push_back(e);
    std::vector<int> elegidos(libres.begin(), libres.begin() + std::ptrdiff_t(std::min(libres.size(), cabe / 2)));
    for (const std::vector<int>* g : {&trabajan, &resto, &libres})
        for (int e : *g)
            if (elegidos.size() < cabe && std::find(elegidos.begin(), elegidos.end(), e) == elegidos.end())
                elegidos.push_back(e);
    return elegidos;
}

// Improves the schedule part by part: windows of days over every employee
// (or as many as the sub-problem allows), alternating with groups of
// employees over longer runs of days, each solved by CBC with everything
// else fixed. Every other window is put around a day with an empty post,
// while there is one. A part's solution is kept only when the whole
// schedule's cost goes down and the schedule still keeps every rule. The
// run ends when its simplex iterations, its rounds or its patience run
// out.
class ResolutorCbc : public ResolutorGen {
public:
    QString nombre() const override { return QStringLiteral("COIN-OR CBC"); }

    int mejorar(const DatosGen& datos, const PatronGen& patron, const MetasGen& metas, HorarioGen& horario,
                double& coste, const ControlGen& control, TrabajoGen& trabajo) override {
        const int E = datos.numEmpleados;
        const int D = datos.numDias;
        const int T = std::max(1, datos.numTipos);
        std::mt19937 azar(datos.semilla * 2654435761u + 12345u);
        std::vector<int> todos(static_cast<std::size_t>(E));
        std::iota(todos.begin(), todos.end(), 0);

        const int ventanaDias = std::min(D, 7);
        const int paso = std::max(1, ventanaDias / 2);
        const int ventanas = (D + paso - 1) / paso;
        const int diasGrupo = std::min(D, 28);
        const int tamGrupo = std::clamp(VariablesVecindario / (diasGrupo * T), 2, E);
        const int rondasMax = 32 * ventanas + 20;
        const int paciencia = ventanas + 4;
        int mejoras = 0;
        // The coverage alone over the whole period, group of employees by
        // group (as many as a pass takes): first every employee once, and
        // one group again after the first sweep of windows, while some post
        // is empty.
        std::vector<int> barajados = todos;
        std::shuffle(barajados.begin(), barajados.end(), azar);
        std::size_t siguiente = 0;
        // False when no post is empty (or the run must stop).
        auto cubrir = [&] {
            if (PuestosCubiertos(datos, horario) >= PuestosPedidos(datos) || !control.seguir()) return false;
            if (siguiente >= barajados.size()) siguiente = 0;
            Vecindario v{grupoCobertura(datos, barajados, siguiente), 0, D};
            siguiente += v.empleados.size();
            std::sort(v.empleados.begin(), v.empleados.end());
            HorarioGen nuevo = horario;
            ModeloMip::Solucion sol;
            ++trabajo.rondas;
            const AjustesParte ajustes{std::max(0.05, control.segundosRestantes()), NodosPorRonda,
                                       ModeloMip::Busqueda::Rapida, true, true};
            if (resolverVecindario(datos, patron, metas, nuevo, v, ajustes, trabajo, sol) &&
                aceptar(datos, patron, metas, nuevo, horario, coste))
                ++mejoras;
            return true;
        };
        while (cubrir() && siguiente < barajados.size()) {
        }
        int sinMejora = 0;
        int barrido = 0; // windows taken in turn
        for (int ronda = 0; ronda < rondasMax && sinMejora < paciencia &&
                            trabajo.iteraciones < IteracionesPorEjecucion && control.seguir();
             ++ronda) {
            if (ronda == 2 * ventanas) cubrir();
            Vecindario v;
            if (ronda % 2 == 0) {
                const int w = ronda / 2;
                const std::vector<int> huecos = w % 2 == 0 ? diasConHueco(datos, horario) : std::vector<int>{};
                const int diaHueco = huecos.empty() ? -1 : huecos[std::size_t(w / 2) % huecos.size()];
                if (diaHueco >= 0) {
                    v.desde = std::clamp(diaHueco - ventanaDias / 2, 0, std::max(0, D - ventanaDias));
                } else {
                    const int k = barrido++ % ventanas;
                    v.desde = std::min(k * paso, std::max(0, D - ventanaDias));
                }
                v.hasta = std::min(D, v.desde + ventanaDias);
                const int cabe = std::max(2, VariablesVecindario / ((v.hasta - v.desde) * T));
                v.empleados = todos;
                if (cabe < E) {
                    std::shuffle(v.empleados.begin(), v.empleados.end(), azar);
                    if (diaHueco >= 0)
                        v.empleados = candidatosHueco(datos, horario, v.empleados, diaHueco, std::size_t(cabe));
                    else v.empleados.resize(std::size_t(cabe));
                }
            } else {
                v.empleados = todos;
                std::shuffle(v.empleados.begin(), v.empleados.end(), azar);
                v.empleados.resize(std::size_t(tamGrupo));
                v.desde = D > diasGrupo ? int(azar() % unsigned(D - diasGrupo + 1)) : 0;
                v.hasta = v.desde + diasGrupo;
            }
            std::sort(v.empleados.begin(), v.empleados.end());
            HorarioGen nuevo = horario;
            // The node limit ends a round, so that the same inputs give the
            // same rounds however busy the machine; the run's time cap is
            // only a safety net, and the run reports when it cut.
            const double segundos = std::max(0.05, control.segundosRestantes());
            ++trabajo.rondas;
            ModeloMip::Solucion sol;
            if (resolverVecindario(datos, patron, metas, nuevo, v, {segundos, NodosPorRonda}, trabajo, sol) &&
                aceptar(datos, patron, metas, nuevo, horario, coste)) {
                ++mejoras;
                sinMejora = 0;
            } else {
                ++sinMejora;
            }
            control.avance(std::max({100 * (ronda + 1) / rondasMax, 100 * sinMejora / paciencia,
                                     int(100 * std::min(trabajo.iteraciones, IteracionesPorEjecucion) /
                                         IteracionesPorEjecucion)}));
        }
        return mejoras;
    }

private:
    static bool aceptar(const DatosGen& datos, const PatronGen& patron, const MetasGen& metas,
                        const HorarioGen& nuevo, HorarioGen& horario, double& coste) {
        if (!HorarioValido(datos, nuevo)) return false;
        const double c = CosteHorario(datos, patron, metas, nuevo);
        if (c >= coste - 1e-6) return false;
        horario = nuevo;
        coste = c;
        return true;
    }
};

} // namespace

SolucionCompletaGen ResolverCompleto(const DatosGen& datos, const PatronGen& patron, const MetasGen& metas,
                                     double segundos, bool soloPuestos) {
    SolucionCompletaGen r;
    Vecindario todo;
    todo.empleados.resize(std::size_t(datos.numEmpleados));
    std::iota(todo.empleados.begin(), todo.empleados.end(), 0);
    todo.hasta = datos.numDias;
    r.horario = HorarioGen(datos.numDias, datos.numEmpleados);
    // The model leaves out what no schedule can change: every post's
    // PuestoVacio (a shift taken earns it back) and the style's cost of the
    // cells with a planned shift (one worked as planned earns it back).
    double constante = PesosGen::PuestoVacio * PuestosPedidos(datos);
    for (int e = 0; e < datos.numEmpleados; ++e)
        for (int d = 0; d < datos.numDias; ++d)
            if (patron.en(datos, e, d) >= 0 && !soloPuestos) constante += PesosGen::FueraDePatron;
    TrabajoGen trabajo;
    ModeloMip::Solucion s;
    const AjustesParte ajustes{segundos, 2000000000, ModeloMip::Busqueda::Completa, false, soloPuestos};
    r.hallada = resolverVecindario(datos, patron, metas, r.horario, todo, ajustes, trabajo, s);
    r.optima = s.optima;
    r.cota = s.cota + constante;
    r.coste = r.hallada ? s.objetivo + constante : 0;
    r.nodos = trabajo.nodos;
    r.iteraciones = trabajo.iteraciones;
    return r;
}

std::unique_ptr<ResolutorGen> CrearResolutor() {
    return std::make_unique<ResolutorCbc>();
}
