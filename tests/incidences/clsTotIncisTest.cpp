#include "incidences/clsTotIncis.h"
#include "EntornoPrueba.h"

#include <gtest/gtest.h>
#include <set>

namespace {

constexpr int Lunes = 45292; // Monday 1 January 2024
constexpr int Domingo = Lunes + 6;
constexpr int Festivo = Lunes + 2; // a holiday of the fixture

bool festivos(int dia) {
    return dia == Domingo || dia == Festivo;
}

FilasIncidencia filas(std::initializer_list<FilaIncidencia> f, bool conEmpleado = true) {
    return {conEmpleado, std::vector<FilaIncidencia>(f)};
}

struct Esperado {
    int dias, diasFest;
    float total, totFest, maximo;
};

void comprobar(const clsEstadisticaInci& r, const Esperado& e, const char* que) {
    SCOPED_TRACE(que);
    EXPECT_EQ(r.DiasTotales, e.dias);
    EXPECT_EQ(r.DiasFestivos, e.diasFest);
    EXPECT_FLOAT_EQ(r.Totales, e.total);
    EXPECT_FLOAT_EQ(r.TotalFestivos, e.totFest);
    EXPECT_FLOAT_EQ(r.Maximo, e.maximo);
    EXPECT_EQ(r.DiasLaborables(), e.dias - e.diasFest);
    EXPECT_FLOAT_EQ(r.TotalLaborables(), e.total - e.totFest);
}

// The general, per-employee and per-day totals over a table of inputs.
TEST(clsTotIncis, TotalesDeUnaTablaDeCasos) {
    struct Caso {
        const char* nombre;
        FilasIncidencia entrada;
        Esperado general;
        std::vector<std::pair<int, Esperado>> porEmple;
        std::vector<std::pair<int, Esperado>> porDia;
    };
    const std::vector<Caso> casos = {
        {"sin filas", filas({}), {0, 0, 0, 0, 0}, {{5, {0, 0, 0, 0, 0}}}, {{Lunes, {0, 0, 0, 0, 0}}}},
        {"un empleado, tres días, uno de descanso y uno festivo",
         filas({{Lunes, 2, 5}, {Domingo, 0.5f, 5}, {Lunes + 3, 4, 5}, {Festivo, 1.25f, 5}}),
         {4, 2, 7.75f, 1.75f, 4},
         {{5, {4, 2, 7.75f, 1.75f, 4}}},
         {{Domingo, {1, 1, 0.5f, 0.5f, 0.5f}}, {Lunes + 1, {0, 0, 0, 0, 0}}}},
        {"dos empleados el mismo día",
         filas({{Lunes, 3, 5}, {Lunes, 1.5f, 7}}),
         {2, 0, 4.5f, 0, 3},
         {{5, {1, 0, 3, 0, 3}}, {7, {1, 0, 1.5f, 0, 1.5f}}},
         {{Lunes, {2, 0, 4.5f, 0, 3}}}},
        {"filas desordenadas: 5, 7 y otra vez 5",
         filas({{Lunes + 4, 1, 5}, {Lunes, 2, 7}, {Domingo, 3, 5}}),
         {3, 1, 6, 3, 3},
         {{5, {2, 1, 4, 3, 3}}, {7, {1, 0, 2, 0, 2}}, {9, {0, 0, 0, 0, 0}}},
         {{Lunes + 4, {1, 0, 1, 0, 1}}}},
        {"un valor negativo baja las sumas pero no el máximo",
         filas({{Lunes, -2, 5}, {Lunes + 1, -1, 5}}),
         {2, 0, -3, 0, 0},
         {{5, {2, 0, -3, 0, 0}}},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        clsTotIncis t;
        t.esFestivo = festivos;
        t.rstDatos = c.entrada;
        t.bolPorEmples = true;
        t.bolPorDias = true;
        t.dia1 = Lunes;
        t.dia2 = Lunes + 6;
        int nuevosEmples = 0;
        t.CambiandoEmpleado = [&] { ++nuevosEmples; };
        t.ProcesaStats();
        ASSERT_NE(t.TotalGeneral(), nullptr);
        comprobar(*t.TotalGeneral(), c.general, "general");
        for (const auto& [id, e] : c.porEmple) {
            comprobar(t.TotalEmple(id), e, "empleado");
            EXPECT_EQ(t.TotalEmple(id).Id, id);
        }
        for (const auto& [dia, e] : c.porDia)
            comprobar(t.TotalDia(dia), e, "día");
        // One record per employee seen, in order of first appearance; an
        // employee without rows does not make the collection grow.
        std::set<int> vistos;
        for (const FilaIncidencia& f : c.entrada.filas)
            vistos.insert(f.idEmpleado);
        EXPECT_EQ(t.colTotalPorEmples().size(), vistos.size());
        EXPECT_EQ(nuevosEmples, int(vistos.size()));
        if (!c.entrada.filas.empty()) {
            EXPECT_EQ(t.colTotalPorEmples().front().Id, c.entrada.filas.front().idEmpleado);
        }
        EXPECT_FALSE(t.rstDatos.has_value()) << "the rows are dropped after a run";
    }
}

// A run with no rows at all (no result set) still gives zeros everywhere.
TEST(clsTotIncis, SinResultadoDaCeros) {
    clsTotIncis t;
    t.bolPorEmples = true;
    t.ProcesaStats();
    EXPECT_EQ(t.TotalGeneral()->DiasTotales, 0);
    EXPECT_TRUE(t.colTotalPorEmples().empty());
}

// The two refusals, the reads outside what was computed, and a failed run
// leaving the previous results in place.
TEST(clsTotIncis, ErroresYResultadosAnteriores) {
    clsTotIncis t;
    t.esFestivo = festivos;
    EXPECT_EQ(numeroDeError([&] { t.TotalEmple(1); }), 91);
    EXPECT_EQ(numeroDeError([&] { t.TotalDia(Lunes); }), 9);

    t.rstDatos = filas({{Lunes, 2, 5}});
    t.bolPorEmples = true;
    t.ProcesaStats();
    ASSERT_FLOAT_EQ(t.TotalGeneral()->Totales, 2);

    // Per-day totals need an interval: empty start, or end before start.
    for (auto [d1, d2] : {std::pair{0, Lunes}, std::pair{Lunes, Lunes - 1}}) {
        t.rstDatos = filas({{Lunes, 9, 5}});
        t.bolPorDias = true;
        t.dia1 = d1;
        t.dia2 = d2;
        EXPECT_EQ(numeroDeError([&] { t.ProcesaStats(); }), kvObjectError + 2150);
        EXPECT_FLOAT_EQ(t.TotalGeneral()->Totales, 2) << "nothing computed";
        EXPECT_TRUE(t.rstDatos.has_value()) << "the rows are kept after a failure";
    }
    t.bolPorDias = false;

    // Per-employee totals over rows without employees: 2151, flag turned off.
    t.rstDatos = filas({{Lunes, 4, 0}}, false);
    EXPECT_EQ(numeroDeError([&] { t.ProcesaStats(); }), clsTotIncis::ErrorSinEmpleado);
    EXPECT_FALSE(t.bolPorEmples);
    EXPECT_FLOAT_EQ(t.TotalEmple(5).Totales, 2) << "the earlier per-employee totals stay";
    t.ProcesaStats(); // without per-employee totals the same rows are fine
    EXPECT_FLOAT_EQ(t.TotalGeneral()->Totales, 4);

    // A day outside the per-day interval.
    t.bolPorDias = true;
    t.dia1 = Lunes;
    t.dia2 = Lunes + 1;
    t.rstDatos = filas({{Lunes + 5, 1, 5}});
    EXPECT_EQ(numeroDeError([&] { t.ProcesaStats(); }), 9);
    EXPECT_FLOAT_EQ(t.TotalGeneral()->Totales, 4);
}

// Single precision, rounded after each addition: a thousand values of 0.1
// add up as the original's single-precision sums did.
TEST(clsTotIncis, SumasEnPrecisionSimple) {
    clsTotIncis t;
    t.esFestivo = [](int) { return false; };
    FilasIncidencia f{false, {}};
    float esperado = 0;
    for (int i = 0; i < 1000; ++i) {
        f.filas.push_back({Lunes + i % 7, 0.1f, 0});
        esperado += 0.1f;
    }
    t.rstDatos = f;
    t.ProcesaStats();
    EXPECT_EQ(t.TotalGeneral()->Totales, esperado);
}

} // namespace
