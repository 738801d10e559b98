/*
 * Checks how shift ranges and absences become totals of minutes and days. The table cases give a
 * single range to Contar, with the holiday flags passed in by hand. The other tests load rows,
 * rules and breakdown switches into a clsTotales, call ProcesaStats and then read the general,
 * per-employee or per-day totals. A successful run uses up its work rows, so tests that run again
 * on one object load new ones first. Expected figures are written out by hand, so a change in the
 * counting rules means working them out again.
 */
#include "EntornoPrueba.h"
#include "platform/DiaNumero.h"
#include "statistics/clsTotales.h"

#include <QDate>
#include <gtest/gtest.h>
#include <set>

namespace {

int dia(int y, int m, int d) {
    return DiaNumero::deFecha(QDate(y, m, d));
}

// Rest days Saturday and Sunday, one dated holiday: Tuesday 19 March 2024.
ReglasCuenta reglas(bool totHsFestLab = false, int ns = 1260, int ne = 360) {
    ReglasCuenta r;
    r.nocheInicio = ns;
    r.nocheFin = ne;
    r.totHsFestLab = totHsFestLab;
    // Qt numbers weekdays from Monday as 1, so 6 and 7 are Saturday and Sunday.
    r.esFestivo = [](int d) {
        const QDate f = DiaNumero::aFecha(d);
        return f.dayOfWeek() >= 6 || f == QDate(2024, 3, 19);
    };
    return r;
}

// One range counted by hand: start and end in minutes, whether its day and
// the next are holidays, the option that gives a crossing range wholly to its
// first day, the night window, and the minutes expected.
struct Caso {
    const char* nombre;
    // An end that is not after the start lies on the next day: 1320 to 360 is 120 + 360 = 480
    // minutes, and 480 to 480 is a full 1440.
    int s, e;
    bool festivo, siguiente, totHsFestLab;
    int ns, ne;
    // Night holiday minutes are the overlap of the two counts before them and are already included
    // in both, so the four figures must not be added up.
    qint64 minutos, nocturnos, festivos, festNoct;
};

// Values are positional and follow the field order of Caso. Worked example, 20:00-04:00 from a
// rest day into a working day: 240 minutes fall before midnight and 240 after. Night is 180 (from
// 21:00) + 240 = 420; holiday is the first 240; both at once is 180. Kept on its day, all 480 are
// holiday and all 420 night minutes are holiday nights.
const Caso Casos[] = {
    {"working day range", 480, 720, false, false, false, 1260, 360, 240, 0, 0, 0},
    {"night across midnight, next a holiday", 1320, 360, false, true, false, 1260, 360, 480, 480, 360, 360},
    {"same, crossing range kept on its day", 1320, 360, false, true, true, 1260, 360, 480, 480, 0, 0},
    {"night from a holiday into a working day", 1320, 360, true, false, false, 1260, 360, 480, 480, 120, 120},
    {"same, kept on its day", 1320, 360, true, false, true, 1260, 360, 480, 480, 480, 480},
    {"holiday into holiday", 1320, 360, true, true, false, 1260, 360, 480, 480, 480, 480},
    {"range ending at 24:00 (stored 0)", 960, 0, true, false, false, 1260, 360, 480, 180, 480, 180},
    {"range ending at 24:00 (1440)", 960, 1440, false, true, false, 1260, 360, 480, 180, 0, 0},
    {"whole day 08:00-08:00", 480, 480, true, false, false, 1260, 360, 1440, 540, 960, 180},
    {"20:00-04:00 rest day into working day", 1200, 240, true, false, false, 1260, 360, 480, 420, 240, 180},
    {"20:00-04:00 kept on its day", 1200, 240, true, false, true, 1260, 360, 480, 420, 480, 420},
    {"window inside one day", 1320, 360, false, false, false, 0, 360, 480, 360, 0, 0},
    {"empty window", 1320, 360, true, true, false, 300, 300, 480, 0, 480, 0},
    {"working range crossing into a working day", 1320, 120, false, false, false, 1260, 360, 240, 240, 0, 0},
};

class CasosTramo : public ::testing::TestWithParam<Caso> {};

TEST_P(CasosTramo, CuentaComoAMano) {
    const Caso& c = GetParam();
    const CuentaTramo r =
        clsTotales::Contar(c.s, c.e, c.festivo, c.siguiente, reglas(c.totHsFestLab, c.ns, c.ne));
    EXPECT_EQ(r.minutos, c.minutos) << c.nombre;
    EXPECT_EQ(r.nocturnos, c.nocturnos) << c.nombre;
    EXPECT_EQ(r.festivos, c.festivos) << c.nombre;
    EXPECT_EQ(r.festNoct, c.festNoct) << c.nombre;
}

INSTANTIATE_TEST_SUITE_P(Reglas, CasosTramo, ::testing::ValuesIn(Casos));

// The week of 18 to 24 March 2024 of one employee, counted by hand: a night
// into the holiday, a split shift on the holiday, a vacation day, a shift to
// 24:00 on Saturday and one across Sunday night.
FilasTramos semana(int idEmpleado, bool conEmpleado = true) {
    FilasTramos f;
    f.conEmpleado = conEmpleado;
    f.filas = {{dia(2024, 3, 18), idEmpleado, 1320, 360},
               {dia(2024, 3, 19), idEmpleado, 480, 720},
               {dia(2024, 3, 19), idEmpleado, 780, 1020},
               {dia(2024, 3, 23), idEmpleado, 960, 0},
               {dia(2024, 3, 24), idEmpleado, 1200, 240}};
    return f;
}

TEST(clsTotales, SemanaDeEjemploContadaAMano) {
    // Both settings of the crossing option run on the same week; totals, nights and day counts
    // must not change, while the holiday figures do.
    for (const bool porDia : {false, true}) {
        clsTotales t;
        t.reglas = reglas(porDia);
        t.rstDatos = semana(7);
        t.rstLibres = FilasAusencias{true, {{dia(2024, 3, 20), 7, 1}}};
        t.bolPorEmples = true;
        t.ProcesaStats();
        const clsEstadistica e = t.TotalEmple(7);
        EXPECT_EQ(e.HsTotales, 1920);
        EXPECT_EQ(e.HsNocturnas, 1080);
        // Split at midnight: 360 from Monday's night, 480 on the holiday, 480 on Saturday and 240
        // on Sunday make 1560. Kept on the start day, Monday gives 0 and Sunday 480, so 1440.
        EXPECT_EQ(e.HsFestivas, porDia ? 1440 : 1560);
        EXPECT_EQ(e.HsFestNoct, porDia ? 600 : 720);
        EXPECT_EQ(e.DiasTot, 4);
        // The 19th, 23rd and 24th. A day counts as a holiday by its start date, so the 18th stays
        // a working day even when its night runs into the holiday.
        EXPECT_EQ(e.DiasFest, 3);
        EXPECT_EQ(e.Vacs, 1);
        EXPECT_EQ(e.HsLaborables(), e.HsTotales - e.HsFestivas);
        EXPECT_EQ(e.DiasLaborables(), 1);
        // ASSERT stops the test here, before the lines below dereference the result.
        ASSERT_TRUE(t.TotalGeneral());
        EXPECT_EQ(t.TotalGeneral()->HsTotales, 1920);
        EXPECT_EQ(t.TotalGeneral()->Id, 0);
        EXPECT_FALSE(t.rstDatos) << "a successful run drops its rows";
    }
}

// Worked days: two ranges of one shift are one day; two employees on one
// date are two; without employees, one per date; rows that resume count again.
TEST(clsTotales, DiasTrabajados) {
    const int d = dia(2024, 3, 18);
    clsTotales t;
    t.reglas = reglas();
    t.rstDatos = FilasTramos{true, {{d, 1, 480, 720}, {d, 1, 780, 1020}, {d, 2, 480, 720}}};
    t.ProcesaStats();
    EXPECT_EQ(t.TotalGeneral()->DiasTot, 2);

    // With the employee flag off, the differing ids are ignored and a new day begins when the date
    // changes. The result is 2, not 4, so a run starts from zero.
    t.rstDatos = FilasTramos{false, {{d, 1, 480, 720}, {d, 2, 480, 720}, {d + 1, 1, 0, 60}}};
    t.ProcesaStats();
    EXPECT_EQ(t.TotalGeneral()->DiasTot, 2);

    t.rstDatos = FilasTramos{true, {{d, 1, 480, 720}, {d, 2, 480, 720}, {d, 1, 780, 1020}}};
    t.ProcesaStats();
    EXPECT_EQ(t.TotalGeneral()->DiasTot, 3) << "not grouped: the day counts again";
}

// Per day: each range adds to its start day, absences by type, days without
// rows get empty records; the day event once per day met.
TEST(clsTotales, TotalesPorDia) {
    const int d1 = dia(2024, 3, 1);
    clsTotales t;
    t.reglas = reglas();
    int dias = 0, emples = 0;
    t.CambiandoDia = [&] { ++dias; };
    t.CambiandoEmpleado = [&] { ++emples; };
    t.bolPorDias = true;
    t.bolPorEmples = true;
    t.dia1 = d1;
    t.dia2 = d1 + 2;
    t.rstDatos = FilasTramos{true, {{d1 + 1, 1, 1320, 360}, {d1 + 1, 2, 480, 720}}};
    t.rstLibres = FilasAusencias{true, {{d1 + 1, 1, 1}, {d1 + 1, 3, 4}, {d1 + 2, 3, 9}}};
    t.ProcesaStats();
    // The first day has no rows and raises no event; the second appears in both lists but counts
    // once.
    EXPECT_EQ(dias, 2);
    EXPECT_EQ(emples, 3) << "employee 1 met in both lists counts once";
    ASSERT_EQ(t.TotalPorDias().size(), 3u);
    EXPECT_EQ(t.TotalDia(d1).Id, d1);
    EXPECT_EQ(t.TotalDia(d1).HsTotales, 0);
    // 480 from the night plus 240 from the second employee; nothing moves to the following day.
    EXPECT_EQ(t.TotalDia(d1 + 1).HsTotales, 720) << "the night counts on its start day";
    EXPECT_EQ(t.TotalDia(d1 + 1).DiasTot, 2);
    EXPECT_EQ(t.TotalDia(d1 + 1).Vacs, 1);
    EXPECT_EQ(t.TotalDia(d1 + 1).Libres, 1);
    EXPECT_EQ(t.TotalDia(d1 + 2).Ausencias(), 0) << "type 9 counts nowhere";
    EXPECT_EQ(t.TotalEmple(3).Libres, 1);
}

TEST(clsTotales, ErroresNoPublicanNada) {
    clsTotales t;
    t.reglas = reglas();
    t.rstDatos = FilasTramos{true, {{dia(2024, 3, 18), 1, 480, 720}}};
    t.bolPorEmples = true;
    t.ProcesaStats();
    // Baseline of 240 minutes that the failed runs below must leave untouched.
    ASSERT_EQ(t.TotalEmple(1).HsTotales, 240);

    t.rstDatos = FilasTramos{true, {{dia(2024, 3, 18), 1, 0, 60}}};
    t.bolPorDias = true; // no interval
    try {
        t.ProcesaStats();
        FAIL();
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), clsTotales::ErrorSinIntervalo);
        EXPECT_EQ(e.descripcion(), "Se necesita un intervalo para calcular Totales desglosados por Dia.");
    }
    // An end before the start is rejected too.
    t.dia1 = dia(2024, 3, 19);
    t.dia2 = t.dia1 - 1;
    EXPECT_THROW(t.ProcesaStats(), KvError);
    // A valid one-day interval, the 19th, while the row is dated the 18th.
    t.dia2 = t.dia1;
    try {
        t.ProcesaStats();
        FAIL() << "a row before the interval";
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), clsTotales::ErrorFueraIntervalo);
    }
    EXPECT_EQ(t.TotalEmple(1).HsTotales, 240) << "the previous run stays";
    EXPECT_TRUE(t.rstDatos) << "a failed run keeps its rows";

    // With the day breakdown off, the interval no longer matters and the lack of employee data is
    // what fails.
    t.bolPorDias = false;
    t.rstDatos->conEmpleado = false;
    try {
        t.ProcesaStats();
        FAIL();
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), clsTotales::ErrorSinEmpleado);
        EXPECT_TRUE(e.descripcion().startsWith("Campo \"IdEmpleado\" ausente."));
    }
    // This failure also switches the employee breakdown off.
    EXPECT_FALSE(t.bolPorEmples);
}

TEST(clsTotales, SinFilasYEmpleadoDesconocido) {
    clsTotales t;
    t.reglas = reglas();
    t.bolPorEmples = true;
    t.ProcesaStats();
    ASSERT_TRUE(t.TotalGeneral());
    EXPECT_EQ(*t.TotalGeneral(), clsEstadistica{});
    EXPECT_TRUE(t.colTotalPorEmples().empty());
    // Asking for an unknown employee returns a zero record carrying that id, without adding it to
    // the collection.
    const clsEstadistica e = t.TotalEmple(42);
    EXPECT_EQ(e.Id, 42);
    EXPECT_EQ(e.HsTotales, 0);
    EXPECT_TRUE(t.colTotalPorEmples().empty());
}

// Minutes are summed in 64 bits: a year of 1,000 employees on 24-hour
// shifts passes the range of a 32-bit count.
TEST(clsTotales, SumaSinDesbordar) {
    FilasTramos f;
    const int d0 = dia(2024, 1, 1);
    for (int e = 1; e <= 1000; ++e)
        for (int d = 0; d < 1600; ++d)
            f.filas.push_back({d0 + d, e, 480, 480});
    clsTotales t;
    t.reglas = reglas();
    t.rstDatos = std::move(f);
    t.ProcesaStats();
    // The total is 2,304,000,000, above the signed 32-bit maximum of 2,147,483,647. The cast makes
    // the expected product 64-bit as well.
    EXPECT_EQ(t.TotalGeneral()->HsTotales, qint64(1000) * 1600 * 1440);
}

} // namespace
