// generadorbench: the automatic generator on generated instances of 20, 100
// and 500 employees with ten shift types over one month, and 100 employees
// over a quarter: time to the first complete schedule, coverage against the
// best possible, free weekends, fairness and the independent check.
// Usage: generadorbench [--rapido] [--repetir] [--mil] [--limite S]
// [--solo TEXT] [--tipos] [--optimo S] [--variadas]   (--rapido: 20 and 100 employees
// only; --mil: also 1,000 employees; --repetir: runs each instance twice
// and compares; --limite S: every instance's time cap; --solo TEXT: the instances whose
// name begins with TEXT; --tipos: how far each kind of generation shows;
// --optimo S: after the generator, the whole instance as one model handed to
// CBC's full search for at most S seconds, with the generator's figures
// against its result and its proven bound, with --puestos the posts-only
// model alone; --variadas: instead, the varied
// instances of 100 and 500 employees, three seeds each, and the 1,000-employee
// month of three types; --carga X: the varied instances' posts a day per
// employee; --ocupado: every run with one spinning thread per core beside it)

#include "CargaCpu.h"
#include "outside/KVAutoGen8.h"
#include "outside/autogen/ComprobadorTurnos.h"
#include "outside/autogen/CosteGen.h"
#include "outside/autogen/DatosGen.h"
#include "outside/autogen/PatronGen.h"
#include "outside/autogen/ResolutorGen.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <sys/resource.h>

namespace {

struct TipoBench {
    const char* abrev;
    std::vector<std::pair<int, int>> tramos;
    int descanso;
    quint8 diasProhib; // weekdays excluded
    bool prohibFest;
    double peso;       // share of the day's posts
};

// Ten shift types of a hospital-like service.
const std::vector<TipoBench> kTipos = {
    {"M", {{420, 900}}, 0, 0, false, 0.20},      // 07:00-15:00
    {"T", {{900, 1380}}, 0, 0, false, 0.18},     // 15:00-23:00
    {"N", {{1380, 1860}}, 1, 0, false, 0.12},    // 23:00-07:00, a day of rest after
    {"MC", {{480, 720}}, 0, 96, true, 0.08},     // 08:00-12:00, weekdays
    {"TC", {{1020, 1260}}, 0, 96, true, 0.06},   // 17:00-21:00, weekdays
    {"P", {{540, 840}, {1020, 1200}}, 0, 96, true, 0.10}, // split shift, weekdays
    {"ML", {{420, 1140}}, 0, 0, false, 0.08},    // 07:00-19:00
    {"NL", {{1140, 1860}}, 2, 0, false, 0.06},   // 19:00-07:00, two days of rest
    {"G", {{600, 1080}}, 0, 31, false, 0.06},    // weekends and holidays only
    {"A", {{480, 960}}, 0, 0, false, 0.06},      // 08:00-16:00
};

// The wizard's default time cap, in seconds.
constexpr double kLimite = 60;

struct Escenario {
    const char* nombre;
    int empleados;
    QDate desde;
    QDate hasta;
    double carga;   // posts a day per employee
    double limite;  // seconds
    int juego = 0;  // 0 the plain instances; 1 the varied ones (crearVariada); 2 three types
    int modoVacs = 1;
    quint32 semilla = 2025;
};

// Ten types for the varied instances: besides the usual ones, a 24-hour
// shift with two days of rest, a type for holidays only and a night with
// one day of rest.
const std::vector<TipoBench> kTiposVariados = {
    {"M", {{420, 900}}, 0, 0, false, 0.22},      // 07:00-15:00
    {"T", {{900, 1380}}, 0, 0, false, 0.20},     // 15:00-23:00
    {"N", {{1380, 1860}}, 1, 0, false, 0.12},    // 23:00-07:00, a day of rest after
    {"P", {{540, 840}, {1020, 1200}}, 0, 96, true, 0.08}, // split shift, weekdays
    {"MC", {{480, 720}}, 0, 96, true, 0.06},     // 08:00-12:00, weekdays
    {"NL", {{1140, 1860}}, 2, 0, false, 0.06},   // 19:00-07:00, two days of rest
    {"H24", {{480, 1920}}, 2, 0, false, 0.04},   // 08:00-08:00, two days of rest
    {"F", {{540, 1260}}, 0, 127, false, 0.06},   // holidays only
    {"G", {{600, 1080}}, 0, 31, false, 0.06},    // weekends and holidays
    {"A", {{480, 960}}, 0, 0, false, 0.10},      // 08:00-16:00
};

// A generator with the given types (each one's posts its share of the
// instance's posts a day), rest days Saturday and Sunday and the
// instance's period.
std::unique_ptr<GeneradorTurnos> crearConTipos(const Escenario& s, const std::vector<TipoBench>& defs) {
    auto gen = std::make_unique<GeneradorTurnos>();
    auto tipos = std::make_shared<TiposTurnoGen>();
    const double puestos = s.empleados * s.carga;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const TipoBench& b = defs[i];
        auto t = std::make_shared<TipoTurnoGen>();
        t->setId(qint16(i));
        t->setAbrev(QString::fromLatin1(b.abrev));
        t->setNum(qint16(std::max(1, int(std::lround(puestos * b.peso)))));
        t->setDescanso(qint16(b.descanso));
        t->setProhibFest(b.prohibFest);
        t->DiasProhib().setMascara(b.diasProhib == 31 ? quint8(0x1F) : b.diasProhib);
        for (const auto& r : b.tramos) t->AddTramo(r.first, r.second);
        tipos->Add(t, QString::number(i + 1));
    }
    gen->setTiposTurno(tipos);
    gen->FestivosSemanales().setElemento(5, true);
    gen->FestivosSemanales().setElemento(6, true);
    gen->Periodo().setFechaIni(s.desde);
    gen->Periodo().setFechaFin(s.hasta);
    return gen;
}

// What every instance asks besides its types and employees: every n-th
// employee had a shift past midnight on the day before the period, three
// work on the day after, no work after a shift past midnight, one free
// weekend (Saturday-Sunday) in two, the days made up.
void reglasComunes(GeneradorTurnos& gen, const Escenario& s, int n) {
    QString especial = QStringLiteral(",");
    for (int e = 0; e < s.empleados; e += n) especial += QString::number(1000 + e) + QLatin1Char(',');
    gen.setEmplesEspecialDiaAnt(especial);
    gen.setEmplesTrabajanDiaSig(QStringLiteral(",1001,1002,1003,"));
    gen.setProhibDiaSig(true);
    gen.setFinDeSaltar(2);
    gen.setFinDeNum(1);
    gen.setFinDeTot(2);
    gen.setRecuperar(1);
}

std::unique_ptr<GeneradorTurnos> crearInstancia(const Escenario& s, quint32 semilla) {
    std::mt19937 azar(semilla);
    auto gen = crearConTipos(s, kTipos);
    gen->setFestivos({QDate(s.desde.year(), s.desde.month(), 6)});
    const int dias = gen->Periodo().NumDias();
    std::uniform_real_distribution<double> u(0, 1);
    for (int e = 0; e < s.empleados; ++e) {
        auto emp = std::make_shared<EmpleadoGen>();
        emp->setIdEmpleado(1000 + e);
        emp->setOrden(e);
        emp->TiposProhib().setNumElementos(int(kTipos.size()));
        if (u(azar) < 0.10) { // no nights
            emp->TiposProhib().setElemento(2, true);
            emp->TiposProhib().setElemento(7, true);
        }
        if (u(azar) < 0.15) emp->TiposProhib().setElemento(int(azar() % kTipos.size()), true);
        if (u(azar) < 0.05) { // never on weekends
            emp->DiasProhib().setElemento(5, true);
            emp->DiasProhib().setElemento(6, true);
        }
        if (u(azar) < 0.15) { // a week of holidays
            const int ini = int(azar() % unsigned(std::max(1, dias - 7)));
            emp->TramosVacs().Add(PeriodoGen(s.desde.addDays(ini), s.desde.addDays(ini + 6)));
        }
        if (u(azar) < 0.03) emp->setFechaAntig(s.desde.addDays(dias / 2));
        gen->Empleados().Add(emp);
    }
    reglasComunes(*gen, s, 9);
    gen->setRotarTiposTurno(1);
    gen->setSemilla(semilla);
    gen->setLimiteSegundos(s.limite);
    return gen;
}

// The varied instances: absences (kept or ignored by ModoVacs), joiners
// and leavers, weekdays and holidays kept from some employees, types kept
// from others, one employee who may work no type at all, and the types
// above; every draw from the seed.
std::unique_ptr<GeneradorTurnos> crearVariada(const Escenario& s) {
    std::mt19937 azar(s.semilla * 7919u + 17u);
    auto gen = crearConTipos(s, kTiposVariados);
    const std::size_t T = kTiposVariados.size();
    QList<QDate> festivos;
    for (QDate f = s.desde; f <= s.hasta; f = f.addDays(1))
        if ((f.day() == 6 && f.month() == 1) || (f.day() == 19 && f.month() == 3) || (f.day() == 1 && f.month() == 5) ||
            (f.day() == 15 && f.month() % 2 == 0))
            festivos.push_back(f);
    gen->setFestivos(festivos);
    const int dias = gen->Periodo().NumDias();
    std::uniform_real_distribution<double> u(0, 1);
    const int sinTipos = int(azar() % unsigned(s.empleados));
    for (int e = 0; e < s.empleados; ++e) {
        auto emp = std::make_shared<EmpleadoGen>();
        emp->setIdEmpleado(1000 + e);
        emp->setOrden(e);
        emp->TiposProhib().setNumElementos(int(T));
        if (e == sinTipos)
            for (int t = 0; t < int(T); ++t) emp->TiposProhib().setElemento(t, true);
        if (u(azar) < 0.10) // no nights, no 24 hours
            for (int t : {2, 5, 6}) emp->TiposProhib().setElemento(t, true);
        if (u(azar) < 0.12) emp->TiposProhib().setElemento(int(azar() % T), true);
        if (u(azar) < 0.20) emp->DiasProhib().setElemento(int(azar() % 7), true);
        if (u(azar) < 0.05) emp->DiasProhib().setElemento(int(azar() % 7), true);
        if (u(azar) < 0.05) emp->setProhibFest(true);
        for (int k = 0; k < 2; ++k)
            if (u(azar) < 0.15) { // an absence of 3 to 10 days
                const int largo = 3 + int(azar() % 8);
                const int ini = int(azar() % unsigned(std::max(1, dias - 2)));
                emp->TramosVacs().Add(PeriodoGen(s.desde.addDays(ini), s.desde.addDays(ini + largo - 1)));
            }
        const double v = u(azar);
        if (v < 0.04) emp->setFechaAntig(s.desde.addDays(1 + int(azar() % unsigned(dias - 1))));      // joins
        else if (v < 0.08) emp->setCese(s.desde.addDays(int(azar() % unsigned(dias - 1))));            // leaves
        gen->Empleados().Add(emp);
    }
    reglasComunes(*gen, s, 11);
    gen->setModoVacs(s.modoVacs);
    gen->setSemilla(s.semilla);
    gen->setLimiteSegundos(s.limite);
    return gen;
}

// The wizard's large month: 1,000 employees, M 250, N 150 (a day of rest
// after it) and T 250 posts a day, no other restriction.
// (The instance's load is 0.65: 650 posts a day.)
std::unique_ptr<GeneradorTurnos> crearTresTipos(const Escenario& s) {
    const std::vector<TipoBench> defs = {{"M", {{420, 900}}, 0, 0, false, 250.0 / 650},
                                         {"N", {{1380, 1860}}, 1, 0, false, 150.0 / 650},
                                         {"T", {{900, 1380}}, 0, 0, false, 250.0 / 650}};
    auto gen = crearConTipos(s, defs);
    for (int e = 0; e < s.empleados; ++e) {
        auto emp = std::make_shared<EmpleadoGen>();
        emp->setIdEmpleado(1000 + e);
        emp->setOrden(e);
        emp->TiposProhib().setNumElementos(3);
        gen->Empleados().Add(emp);
    }
    gen->setSemilla(s.semilla);
    gen->setLimiteSegundos(s.limite);
    return gen;
}

std::unique_ptr<GeneradorTurnos> instancia(const Escenario& s) {
    if (s.juego == 1) return crearVariada(s);
    if (s.juego == 2) return crearTresTipos(s);
    return crearInstancia(s, s.semilla);
}

// CPU seconds of the whole process (the run's thread does nearly all).
double segundosCpu() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + 1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

bool repetir = false;
bool ocupado = false; // --ocupado
double segundosOptimo = 0;
bool optimoSoloPuestos = false; // --puestos: the posts-only model alone

// The whole instance as one model (ResolverCompleto: the same hard rules and
// the same cost as the generator, CBC's full search, no start), against the
// generator's schedule `r`.
void medirOptimo(const Escenario& s, const ResultadoGen& r, double segundosGenerador) {
    auto gen = instancia(s);
    DatosGen datos = LeerDatosGen(*gen);
    const PatronGen patron = CrearPatron(datos);
    const MetasGen metas = CalcularMetas(datos);
    HorarioGen h(datos.numDias, datos.numEmpleados);
    for (int d = 0; d < datos.numDias; ++d)
        for (int e = 0; e < datos.numEmpleados; ++e) h.en(e, d) = r[std::size_t(d)][std::size_t(e)] - 1;
    const double costeGen = CosteHorario(datos, patron, metas, h);
    const int pedidos = PuestosPedidos(datos);
    for (const bool soloPuestos : {true, false}) {
        if (optimoSoloPuestos && !soloPuestos) break;
        QElapsedTimer reloj;
        reloj.start();
        const SolucionCompletaGen o = ResolverCompleto(datos, patron, metas, segundosOptimo, soloPuestos);
        const double segundos = reloj.nsecsElapsed() / 1e9;
        QString estado = QStringLiteral("sin solución");
        int cubiertos = 0;
        double coste = 0;
        if (o.hallada) {
            ResultadoGen ro(std::size_t(datos.numDias), std::vector<qint16>(std::size_t(datos.numEmpleados), 0));
            for (int d = 0; d < datos.numDias; ++d)
                for (int e = 0; e < datos.numEmpleados; ++e)
                    ro[std::size_t(d)][std::size_t(e)] = qint16(o.horario.en(e, d) + 1);
            const QStringList fallos = ComprobarHorario(CopiarEntrada(*gen), ro);
            estado = fallos.isEmpty() ? QStringLiteral("cumple") : QStringLiteral("%1 fallos").arg(fallos.size());
            cubiertos = PuestosCubiertos(datos, o.horario);
            coste = CosteHorario(datos, patron, metas, o.horario);
        }
        std::printf("    modelo completo, %s (%.0f s máx.): %.1f s, %s, %lld nodos, %lld iteraciones; %s\n",
                    soloPuestos ? "solo puestos" : "coste entero", segundosOptimo, segundos,
                    o.optima ? "óptimo probado" : "cortado", o.nodos, o.iteraciones, qPrintable(estado));
        if (soloPuestos) {
            const double maximo = pedidos - o.cota / PesosGen::PuestoVacio;
            std::printf("    puestos: generador %d | modelo %d | ningún horario cubre más de %.2f | generador %.3f %% del máximo probado\n",
                        PuestosCubiertos(datos, h), cubiertos, maximo, 100.0 * PuestosCubiertos(datos, h) / maximo);
        } else {
            std::printf("    coste: generador %.1f (%.1f s) | modelo %.1f (%d puestos; objetivo de CBC %.1f) | cota %.1f\n",
                        costeGen, segundosGenerador, coste, cubiertos, o.coste, o.cota);
            std::printf("    generador sobre la cota: %+.3f %%; sobre el modelo: %+.3f %%\n",
                        100.0 * (costeGen - o.cota) / std::max(1.0, std::abs(o.cota)),
                        o.hallada ? 100.0 * (costeGen - coste) / std::max(1.0, std::abs(coste)) : 0.0);
        }
    }

}

void medir(const Escenario& s) {
    auto gen = instancia(s);
    QElapsedTimer reloj;
    reloj.start();
    std::optional<CargaCpu> carga;
    if (ocupado) carga.emplace();
    const double cpu0 = segundosCpu();
    const ResultadoGen r = gen->Generar();
    const double segundos = reloj.nsecsElapsed() / 1e9;
    const double cpu = segundosCpu() - cpu0;
    carga.reset();
    const InformeGen& inf = gen->Informe();
    const QStringList fallos = ComprobarHorario(CopiarEntrada(*gen), r);

    // Free weekends (Saturday and Sunday without shift) per employee, and
    // the employees who keep one free in every two.
    const int dias = int(r.size());
    const int E = gen->Empleados().Count();
    std::vector<int> libres(std::size_t(E), 0);
    int cumplen = 0;
    int findes = 0;
    std::vector<int> trabajados(std::size_t(E), 0);
    for (int e = 0; e < E; ++e) {
        std::vector<bool> libre;
        for (int d = 0; d < dias; ++d) {
            const QDate f = gen->Periodo().FechaIni().addDays(d);
            if (r[std::size_t(d)][std::size_t(e)] > 0) ++trabajados[std::size_t(e)];
            if (f.dayOfWeek() != 6 || d + 1 >= dias) continue;
            libre.push_back(r[std::size_t(d)][std::size_t(e)] <= 0 && r[std::size_t(d + 1)][std::size_t(e)] <= 0);
        }
        findes = int(libre.size());
        bool ok = true;
        for (std::size_t w = 0; w + 1 < libre.size(); ++w) ok = ok && (libre[w] || libre[w + 1]);
        cumplen += ok ? 1 : 0;
        libres[std::size_t(e)] = int(std::count(libre.begin(), libre.end(), true));
    }
    // Fairness among the employees free the whole period with no type kept
    // from them.
    std::vector<int> comparables;
    for (int e = 0; e < E; ++e) {
        const EmpleadoGen& emp = gen->Empleados().Item(e + 1);
        bool libre = emp.TramosVacs().Count() == 0 && !emp.FechaAntig().isValid() && !emp.Cese().isValid() &&
                     emp.DiasProhib().Mascara() == 0 && !emp.ProhibFest() &&
                     emp.TiposProhib().Mascara() == 0;
        for (int t = 8; t < emp.TiposProhib().NumElementos(); ++t) libre = libre && !emp.TiposProhib().Elemento(t);
        if (libre) comparables.push_back(trabajados[std::size_t(e)]);
    }
    double media = 0;
    for (int v : comparables) media += v;
    media /= std::max<std::size_t>(1, comparables.size());
    double var = 0;
    for (int v : comparables) var += (v - media) * (v - media);
    const double desv = std::sqrt(var / std::max<std::size_t>(1, comparables.size()));
    const auto [mn, mx] = std::minmax_element(comparables.begin(), comparables.end());

    std::printf("%-26s | %4d | %3d | %6.2f | %6.2f | %5d | %5d | %5d | %6.2f%% | %6.2f%% | %s | %d/%d (%d fines) | %.1f / %d-%d / %.2f | %s | %lld -> %lld (%d mejoras)\n",
                s.nombre, E, dias, inf.segundosPrimerHorario, segundos, inf.puestosPedidos, inf.cotaPuestos,
                inf.puestosCubiertos, 100.0 * inf.puestosCubiertos / std::max(1, inf.puestosPedidos),
                100.0 * (inf.cotaPuestos - inf.puestosCubiertos) / std::max(1, inf.puestosPedidos),
                inf.puestosCubiertos == inf.cotaPuestos ? "= cota" : "< cota", cumplen, E, findes, media,
                comparables.empty() ? 0 : *mn, comparables.empty() ? 0 : *mx, desv,
                fallos.isEmpty() ? "cumple" : qPrintable(QStringLiteral("%1 fallos").arg(fallos.size())),
                qint64(inf.costeInicial), qint64(inf.coste), inf.mejoras);
    for (int i = 0; i < std::min<int>(3, int(fallos.size())); ++i) std::printf("    %s\n", qPrintable(fallos[i]));
    // With --ocupado the process's CPU counts the spinning threads too.
    std::printf("    fin: %s; %d rondas, %lld nodos, %lld iteraciones; %s\n",
                inf.tiempoAgotado ? "cortado por el tiempo máximo" : "presupuesto de trabajo agotado", inf.rondas,
                qint64(inf.nodos), qint64(inf.iteraciones),
                ocupado ? qPrintable(QStringLiteral("%1 s con todos los núcleos ocupados").arg(segundos, 0, 'f', 2))
                        : qPrintable(QStringLiteral("%1 s de CPU").arg(cpu, 0, 'f', 2)));
    if (segundosOptimo > 0) medirOptimo(s, r, segundos);
    if (repetir) {
        auto otra = instancia(s);
        const ResultadoGen r2 = otra->Generar();
        std::printf("    segunda ejecución: %s (%.2f s)\n", r2 == r ? "idéntica" : "distinta",
                    otra->Informe().segundosTotal);
    }
}

// The kinds of generation on one plain instance (20 employees, one month,
// M, T and N with a day of rest after it, 70 % of the staff a day): how far
// each kind's pattern shows in the result. Then Por Series where the day's
// posts change: a short morning MC (two posts, weekdays only) listed first.
void medirTipos(double limite) {
    std::printf("\ntipo          | offset | recuperar | celdas como el patrón | rotativa: como el anterior offset días después | racha media | racha de los tipos sin descanso | series de un tipo (patrón) | días trabajados mín-máx | libres de restricciones | comprobación | fin\n");
    struct Caso {
        const char* nombre;
        int tipoGen;
        int offset;
        bool cambian;
    };
    const Caso casos[] = {{"Incremental", 0, 1, false}, {"Rotativa", 1, 2, false}, {"Por Series", 2, 4, false},
                          {"Aleatoria", 3, 1, false},   {"Series, MC", 2, 4, true}};
    for (const Caso& c : casos)
        for (int recuperar : {1, 0}) {
            auto gen = std::make_unique<GeneradorTurnos>();
            auto tipos = std::make_shared<TiposTurnoGen>();
            std::vector<std::tuple<const char*, int, int, int>> defs = {
                {"M", 420, 900, 0}, {"T", 900, 1380, 0}, {"N", 1380, 1860, 1}};
            if (c.cambian) defs.insert(defs.begin(), {"MC", 480, 720, 0});
            const int E = 20;
            for (std::size_t i = 0; i < defs.size(); ++i) {
                auto t = std::make_shared<TipoTurnoGen>();
                t->setId(qint16(i));
                t->setAbrev(QString::fromLatin1(std::get<0>(defs[i])));
                const bool noche = std::get<3>(defs[i]) > 0;
                const bool corta = c.cambian && i == 0;
                t->setNum(qint16(noche ? 3 : corta ? 2 : 5));
                if (corta) t->DiasProhib().setMascara(96);
                t->setDescanso(qint16(std::get<3>(defs[i])));
                t->AddTramo(std::get<1>(defs[i]), std::get<2>(defs[i]));
                tipos->Add(t, QString::number(i + 1));
            }
            gen->setTiposTurno(tipos);
            gen->FestivosSemanales().setElemento(5, true);
            gen->FestivosSemanales().setElemento(6, true);
            gen->Periodo().setFechaIni(QDate(2025, 2, 3));
            gen->Periodo().setFechaFin(QDate(2025, 3, 2));
            for (int e = 0; e < E; ++e) {
                auto emp = std::make_shared<EmpleadoGen>();
                emp->setIdEmpleado(1000 + e);
                emp->setOrden(e);
                emp->TiposProhib().setNumElementos(int(defs.size()));
                if (e % 7 == 3) emp->TiposProhib().setElemento(int(defs.size()) - 1, true); // no nights
                if (e % 9 == 5) emp->TramosVacs().Add(PeriodoGen(QDate(2025, 2, 10), QDate(2025, 2, 16)));
                gen->Empleados().Add(emp);
            }
            gen->setTipoGen(c.tipoGen);
            gen->setOffset(c.offset);
            gen->setRecuperar(recuperar);
            gen->setLimiteSegundos(limite >= 0 ? limite : 60);
            const ResultadoGen r = gen->Generar();
            DatosGen datos = LeerDatosGen(*gen);
            const PatronGen patron = CrearPatron(datos);
            const int D = int(r.size());
            // Mean length of a run of the same worked type, over all types
            // and over the types with no rest after them (which can come
            // day after day), of a schedule given cell by cell (type from 0,
            // or below 0 for none).
            auto rachas = [&](auto celda) {
                int n = 0, largo = 0, nSin = 0, largoSin = 0;
                for (int e = 0; e < E; ++e)
                    for (int d = 0; d < D; ++d) {
                        const int t = celda(e, d);
                        if (t < 0) continue;
                        const bool nueva = d == 0 || celda(e, d - 1) != t;
                        n += nueva;
                        ++largo;
                        if (datos.descanso[std::size_t(t)] == 0) {
                            nSin += nueva;
                            ++largoSin;
                        }
                    }
                return std::pair<double, double>(n ? double(largo) / n : 0.0, nSin ? double(largoSin) / nSin : 0.0);
            };
            const auto [racha, rachaSin] = rachas([&](int e, int d) { return r[std::size_t(d)][std::size_t(e)] - 1; });
            const auto [rachaPatron, rachaSinPatron] = rachas([&](int e, int d) { return patron.en(datos, e, d); });
            // Runs of Offset days (from the first day) in which an employee
            // works two days or more: the share that keep one type.
            auto deUnTipo = [&](auto celda) {
                int series = 0, uno = 0;
                for (int e = 0; e < E; ++e)
                    for (int desde = 0; desde < D; desde += c.offset) {
                        std::set<int> ts;
                        int n = 0;
                        for (int d = desde; d < std::min(D, desde + c.offset); ++d)
                            if (celda(e, d) >= 0) {
                                ts.insert(celda(e, d));
                                ++n;
                            }
                        if (n < 2) continue;
                        ++series;
                        uno += ts.size() == 1 ? 1 : 0;
                    }
                return series ? 100.0 * uno / series : 0.0;
            };
            const double seriesUno = deUnTipo([&](int e, int d) { return r[std::size_t(d)][std::size_t(e)] - 1; });
            const double seriesUnoPatron = deUnTipo([&](int e, int d) { return patron.en(datos, e, d); });
            int conPatron = 0, sigue = 0, celdasRot = 0, siguenRot = 0;
            int mn = D, mx = 0, mnLibre = D, mxLibre = 0;
            for (int e = 0; e < E; ++e) {
                int trabajados = 0;
                for (int d = 0; d < D; ++d) {
                    const int v = r[std::size_t(d)][std::size_t(e)];
                    const int t = v > 0 ? v - 1 : PatronGen::Descanso;
                    const int pref = patron.en(datos, e, d);
                    if (pref != PatronGen::SinPreferencia) {
                        ++conPatron;
                        sigue += pref == t ? 1 : 0;
                    }
                    if (e > 0 && d >= c.offset) {
                        ++celdasRot;
                        siguenRot += r[std::size_t(d - c.offset)][std::size_t(e - 1)] == v ? 1 : 0;
                    }
                    trabajados += v > 0 ? 1 : 0;
                }
                mn = std::min(mn, trabajados);
                mx = std::max(mx, trabajados);
                if (e % 7 != 3 && e % 9 != 5) {
                    mnLibre = std::min(mnLibre, trabajados);
                    mxLibre = std::max(mxLibre, trabajados);
                }
            }
            const bool ok = ComprobarHorario(CopiarEntrada(*gen), r).isEmpty();
            std::printf("%-13s | %6d | %9d | %6.1f %% | %6.1f %% | %5.2f (patrón %4.2f) | %5.2f (patrón %4.2f) | %5.1f %% (%5.1f %%) | %d-%d | %d-%d | %s | %s\n",
                        c.nombre, c.offset, recuperar, conPatron ? 100.0 * sigue / conPatron : 0.0,
                        celdasRot ? 100.0 * siguenRot / celdasRot : 0.0, racha, rachaPatron, rachaSin,
                        rachaSinPatron, seriesUno, seriesUnoPatron, mn, mx, mnLibre, mxLibre, ok ? "cumple" : "FALLA",
                        gen->Informe().tiempoAgotado ? "tiempo" : "presupuesto");
        }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const bool rapido = app.arguments().contains(QStringLiteral("--rapido"));
    repetir = app.arguments().contains(QStringLiteral("--repetir"));
    ocupado = app.arguments().contains(QStringLiteral("--ocupado"));
    optimoSoloPuestos = app.arguments().contains(QStringLiteral("--puestos"));
    const int iOptimo = int(app.arguments().indexOf(QStringLiteral("--optimo")));
    if (iOptimo > 0 && iOptimo + 1 < app.arguments().size()) segundosOptimo = app.arguments().at(iOptimo + 1).toDouble();
    const int iLimite = int(app.arguments().indexOf(QStringLiteral("--limite")));
    const double limite = iLimite > 0 && iLimite + 1 < app.arguments().size() ? app.arguments().at(iLimite + 1).toDouble() : 0;
    const int iCarga = int(app.arguments().indexOf(QStringLiteral("--carga")));
    const double carga = iCarga > 0 && iCarga + 1 < app.arguments().size() ? app.arguments().at(iCarga + 1).toDouble() : 0;
    const int iSolo = int(app.arguments().indexOf(QStringLiteral("--solo")));
    const QString solo = iSolo > 0 && iSolo + 1 < app.arguments().size() ? app.arguments().at(iSolo + 1) : QString();
    const QDate enero(2025, 1, 1);
    std::vector<Escenario> escenarios = {
        {"20 empl., mes, holgado", 20, enero, QDate(2025, 1, 31), 0.55, kLimite},
        {"20 empl., mes, justo", 20, enero, QDate(2025, 1, 31), 0.80, kLimite},
        {"100 empl., mes, holgado", 100, enero, QDate(2025, 1, 31), 0.55, kLimite},
        {"100 empl., mes, justo", 100, enero, QDate(2025, 1, 31), 0.80, kLimite},
        {"100 empl., trimestre", 100, enero, QDate(2025, 3, 31), 0.55, kLimite},
    };
    if (!rapido) {
        escenarios.push_back({"500 empl., mes, holgado", 500, enero, QDate(2025, 1, 31), 0.55, kLimite});
        escenarios.push_back({"500 empl., mes, justo", 500, enero, QDate(2025, 1, 31), 0.80, kLimite});
    }
    // The first schedule at a thousand employees (with --limite 0.001 the
    // solver is left out).
    if (app.arguments().contains(QStringLiteral("--mil"))) {
        escenarios.push_back({"1000 empl., mes, holgado", 1000, enero, QDate(2025, 1, 31), 0.55, kLimite});
        escenarios.push_back({"1000 empl., mes, justo", 1000, enero, QDate(2025, 1, 31), 0.80, kLimite});
    }
    // The varied instances, three seeds each, and the wizard's large month.
    if (app.arguments().contains(QStringLiteral("--variadas"))) {
        escenarios.clear();
        static const char* nombres[][3] = {
            {"V100 mes MV1 s1", "V100 mes MV1 s2", "V100 mes MV1 s3"},
            {"V100 mes MV2 s1", "V100 mes MV2 s2", "V100 mes MV2 s3"},
            {"V100 trim MV3 s1", "V100 trim MV3 s2", "V100 trim MV3 s3"},
            {"V500 mes MV1 s1", "V500 mes MV1 s2", "V500 mes MV1 s3"}};
        const QDate ene(2026, 1, 1);
        const QDate nov(2026, 11, 1);
        for (quint32 k = 0; k < 3; ++k) {
            escenarios.push_back({nombres[0][k], 100, ene, QDate(2026, 1, 31), 0.75, kLimite, 1, 1, k + 1});
            escenarios.push_back({nombres[1][k], 100, ene, QDate(2026, 1, 31), 0.75, kLimite, 1, 2, k + 1});
            escenarios.push_back({nombres[2][k], 100, ene, ene.addDays(90), 0.75, kLimite, 1, 3, k + 1});
            escenarios.push_back({nombres[3][k], 500, ene, QDate(2026, 1, 31), 0.75, kLimite, 1, 1, k + 1});
        }
        escenarios.push_back({"W1000 M250/N150/T250 nov", 1000, nov, QDate(2026, 11, 30), 0.65, kLimite, 2, 1, 1});
    }
    std::printf("escenario                  | empl | días | 1.er (s) | total (s) | pedidos | cota | cubiertos | cobertura | hueco a la cota | | fines 1 de cada 2 | días trabajados media / mín-máx / desv. | comprobación | coste construcción -> final\n");
    if (app.arguments().contains(QStringLiteral("--tipos"))) {
        medirTipos(iLimite > 0 ? limite : -1);
        return 0;
    }
    for (Escenario s : escenarios) {
        if (!solo.isEmpty() && !QString::fromUtf8(s.nombre).startsWith(solo)) continue;
        if (limite > 0) s.limite = limite;
        if (carga > 0 && s.juego == 1) s.carga = carga;
        medir(s);
    }
    return 0;
}
