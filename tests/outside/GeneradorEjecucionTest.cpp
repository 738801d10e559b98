// A run of the generator: the same seed gives the same schedule, a cancel
// returns the best so far, and the two errors of invalid input and no
// schedule.

#include "CargaCpu.h"
#include "InstanciasGen.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace instancias;

std::unique_ptr<GeneradorTurnos> mediano(int tipoGen) {
    auto gen = crear({manyana(1), tarde(1), noche(1, 1)}, 5, 10);
    gen->setTipoGen(tipoGen);
    gen->setFestivos({QDate(2024, 1, 6)});
    empleado(*gen, 2).TiposProhib().setElemento(2, true);
    empleado(*gen, 4).TramosVacs().Add(PeriodoGen(QDate(2024, 1, 8), QDate(2024, 1, 12)));
    return gen;
}

class DeterminismoTest : public ::testing::TestWithParam<int> {};

TEST_P(DeterminismoTest, TheSameInputsAndSeedGiveTheSameSchedule) {
    auto a = mediano(GetParam());
    auto b = mediano(GetParam());
    // The fast construction alone: the solver's rounds end by their own work
    // limits, which a loaded machine's time limit could cut short.
    a->setLimiteSegundos(0);
    b->setLimiteSegundos(0);
    const ResultadoGen ra = a->Generar();
    const ResultadoGen rb = b->Generar();
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(fallos(*a, ra), QStringList());
    EXPECT_EQ(a->Generar(), ra); // the same object run again
}

TEST_P(DeterminismoTest, TheSolverEndingByItsOwnBudgetGivesTheSameSchedule) {
    auto a = mediano(GetParam());
    auto b = mediano(GetParam());
    // Far more time than the solver's rounds take: the run ends when the
    // rounds run out, not by the clock.
    a->setLimiteSegundos(60);
    b->setLimiteSegundos(60);
    const ResultadoGen ra = a->Generar();
    const ResultadoGen rb = b->Generar();
    ASSERT_FALSE(a->Informe().tiempoAgotado);
    ASSERT_FALSE(b->Informe().tiempoAgotado);
    EXPECT_FALSE(a->Informe().resolutor.isEmpty());
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(a->Informe().mejoras, b->Informe().mejoras);
    EXPECT_EQ(fallos(*a, ra), QStringList());
}

// Every core is kept busy during the second run (four threads at least).
TEST(GeneradorEjecucionTest, ABusyMachineGivesTheSameScheduleAsAnIdleOne) {
    auto a = mediano(1);
    auto b = mediano(1);
    a->setLimiteSegundos(60);
    b->setLimiteSegundos(60);
    const ResultadoGen ra = a->Generar();
    ResultadoGen rb;
    {
        const CargaCpu carga;
        rb = b->Generar();
    }
    ASSERT_FALSE(b->Informe().tiempoAgotado);
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(a->Informe().coste, b->Informe().coste);
}

// A run that the time cap cuts says so.
TEST(GeneradorEjecucionTest, ARunCutByTheTimeCapSaysSo) {
    auto gen = mediano(1);
    gen->setLimiteSegundos(0);
    const ResultadoGen r = gen->Generar();
    EXPECT_TRUE(gen->Informe().tiempoAgotado);
    EXPECT_EQ(fallos(*gen, r), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Estilos, DeterminismoTest, ::testing::Values(0, 1, 2, 3));

// Twenty employees, ten types, a month: the solver's work budget, not the
// clock, ends the run, and it is small enough to end well inside the wizard's
// default 60 s (about 80,000 simplex iterations, a few seconds here). The cap
// is set far off so that a slow machine judges the work, not its speed.
TEST(GeneradorEjecucionTest, TheDefaultBudgetOfAMonthEndsBeforeTheTimeCap) {
    auto gen = crear({manyana(3), tarde(3), noche(2, 1), {QStringLiteral("MC"), 1, {{480, 720}}, 0, true, 96},
                      {QStringLiteral("TC"), 1, {{1020, 1260}}, 0, true, 96},
                      {QStringLiteral("P"), 1, {{540, 840}, {1020, 1200}}, 0, true, 96},
                      {QStringLiteral("ML"), 1, {{420, 1140}}}, {QStringLiteral("NL"), 1, {{1140, 1860}}, 2},
                      {QStringLiteral("G"), 1, {{600, 1080}}, 0, false, 31}, {QStringLiteral("A"), 1, {{480, 960}}}},
                     20, 31);
    gen->setFinDeSaltar(2);
    gen->setRotarTiposTurno(1);
    gen->setRecuperar(1);
    gen->setLimiteSegundos(300);
    const ResultadoGen r = gen->Generar();
    const InformeGen& informe = gen->Informe();
    EXPECT_FALSE(informe.tiempoAgotado) << informe.rondas << " rounds, " << informe.iteraciones << " iterations";
    EXPECT_GT(informe.rondas, 0);
    EXPECT_GT(informe.iteraciones, 0);
    EXPECT_LE(informe.iteraciones, 100000) << informe.rondas << " rounds";
    EXPECT_EQ(fallos(*gen, r), QStringList());
}

TEST(GeneradorEjecucionTest, AnotherSeedGivesAnotherRandomSchedule) {
    auto a = mediano(3);
    auto b = mediano(3);
    a->setLimiteSegundos(0);
    b->setLimiteSegundos(0);
    b->setSemilla(8);
    EXPECT_NE(a->Generar(), b->Generar());
}

TEST(GeneradorEjecucionTest, CancelReturnsTheBestScheduleSoFar) {
    // Large enough that the solver would use its whole limit.
    auto gen = crear({manyana(20), tarde(20), noche(10, 1)}, 80, 31);
    gen->setFinDeSaltar(2);
    gen->setRotarTiposTurno(1);
    gen->setLimiteSegundos(60);
    QSignalSpy fin(gen.get(), &GeneradorTurnos::Terminado);
    gen->Iniciar();
    const auto inicio = std::chrono::steady_clock::now();
    while (gen->Porcentaje() < 5) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(gen->EnCurso());
    gen->Cancelar();
    const ResultadoGen r = gen->Resultado();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(), 15);
    EXPECT_FALSE(gen->EnCurso());
    EXPECT_TRUE(gen->Informe().cancelado);
    EXPECT_EQ(fallos(*gen, r), QStringList());
    EXPECT_EQ(gen->Informe().puestosCubiertos, cubiertos(r));
    EXPECT_GT(cubiertos(r), 0);
    EXPECT_TRUE(fin.wait(2000) || fin.count() == 1);
}

TEST(GeneradorEjecucionTest, ProgressIsReportedUpToTheEnd) {
    auto gen = mediano(0);
    QSignalSpy progreso(gen.get(), &GeneradorTurnos::Progreso);
    gen->Generar();
    EXPECT_EQ(gen->Porcentaje(), 100);
    QCoreApplication::processEvents();
    ASSERT_GT(progreso.count(), 0);
    EXPECT_EQ(progreso.last().at(0).toInt(), 100);
}

struct CasoEntrada {
    const char* nombre;
    std::function<void(GeneradorTurnos&)> estropear;
};

class EntradaNoValidaTest : public ::testing::TestWithParam<CasoEntrada> {};

TEST_P(EntradaNoValidaTest, RaisesTheInvalidInputErrorWithADescription) {
    auto gen = crear({manyana(1), tarde(1)}, 3);
    GetParam().estropear(*gen);
    try {
        gen->Generar();
        FAIL() << "no error";
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), kvObjectError + 2090);
        EXPECT_EQ(e.numero(), int(0x8004082A));
        EXPECT_FALSE(e.descripcion().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EntradaNoValidaTest,
    ::testing::Values(
        CasoEntrada{"sin tipos", [](GeneradorTurnos& g) { g.setTiposTurno(std::make_shared<TiposTurnoGen>()); }},
        CasoEntrada{"sin empleados", [](GeneradorTurnos& g) { g.Empleados().Clear(); }},
        CasoEntrada{"periodo al reves", [](GeneradorTurnos& g) { g.Periodo().setFechaFin(QDate(2023, 12, 1)); }},
        CasoEntrada{"un solo dia", [](GeneradorTurnos& g) { g.Periodo().setFechaFin(g.Periodo().FechaIni()); }},
        CasoEntrada{"tipo de generacion", [](GeneradorTurnos& g) { g.setTipoGen(4); }},
        CasoEntrada{"vacaciones", [](GeneradorTurnos& g) { g.setModoVacs(0); }},
        CasoEntrada{"fines de semana", [](GeneradorTurnos& g) {
                        g.setFinDeSaltar(1);
                        g.setFinDeNum(4);
                        g.setFinDeTot(4);
                    }},
        CasoEntrada{"offset", [](GeneradorTurnos& g) { g.setOffset(0); }},
        CasoEntrada{"tipo sin tramos", [](GeneradorTurnos& g) { g.TiposTurno()->Add(TipoTurnoGen(), QStringLiteral("x")); }},
        CasoEntrada{"tramos solapados", [](GeneradorTurnos& g) { g.TiposTurno()->Item(1).AddTramo(600, 700); }}),
    [](const auto& info) {
        std::string n = info.param.nombre;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// An omit setting outside its list (-1: the omit dialog accepted with no
// entry chosen) omits no day: the run is the one of "No omitir".
TEST(GeneradorEjecucionTest, AnOmitSettingOutsideItsListOmitsNoDay) {
    auto sinOmitir = mediano(0);
    sinOmitir->setLimiteSegundos(0);
    const ResultadoGen esperado = sinOmitir->Generar();
    for (const int omitir : {-1, 5}) {
        SCOPED_TRACE(omitir);
        auto gen = mediano(0);
        gen->setLimiteSegundos(0);
        gen->setOmitFest(omitir);
        const ResultadoGen r = gen->Generar();
        EXPECT_EQ(r, esperado);
        EXPECT_EQ(fallos(*gen, r), QStringList());
    }
}

TEST(GeneradorEjecucionTest, NoScheduleAtAllRaisesTheNoScheduleError) {
    auto gen = crear({manyana(1), tarde(1)}, 2);
    for (int e = 0; e < 2; ++e) {
        empleado(*gen, e).TiposProhib().setElemento(0, true);
        empleado(*gen, e).TiposProhib().setElemento(1, true);
    }
    try {
        gen->Generar();
        FAIL() << "no error";
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), int(0x80040834));
        EXPECT_FALSE(e.descripcion().isEmpty());
    }
}

TEST(GeneradorEjecucionTest, AbsenceRunsRepeatedOrOutsideThePeriodDoNoHarm) {
    auto gen = crear({manyana(1)}, 2);
    for (int k = 0; k < 2; ++k) {
        empleado(*gen, 0).TramosVacs().Add(PeriodoGen(QDate(2023, 12, 20), QDate(2024, 1, 2)));
        empleado(*gen, 0).TramosVacs().Add(PeriodoGen(QDate(2024, 2, 1), QDate(2024, 2, 5)));
    }
    const ResultadoGen r = gen->Generar();
    EXPECT_EQ(fallos(*gen, r), QStringList());
    EXPECT_LE(r[0][0], 0);
    EXPECT_LE(r[1][0], 0);
    EXPECT_EQ(cubiertos(r), 14);
}

} // namespace
