// Shifts the caller keeps around the generated ones: the generator keeps
// every rule towards them, and the independent check sees them too. One
// employee and one post a day, so that the generator fills every day it may
// and each kept shift shows by the days it leaves free.

#include "InstanciasGen.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace instancias;

using Rangos = std::vector<std::pair<int, int>>;

struct CasoFijo {
    const char* nombre;
    Rangos tramosTipo;  // the one generated type
    int descansoTipo;
    int diaFijo;        // from Monday 1 January 2024; -1 is the day before
    Rangos tramosFijo;
    int descansoFijo;
    bool prohibDiaSig;
    std::set<int> libres; // working days (Monday to Friday) left free
    bool soloLibres = false; // the other days follow the type's own rest
};

void PrintTo(const CasoFijo& c, std::ostream* os) {
    *os << c.nombre;
}

// Fourteen days from Monday 1 January 2024; the weekends are left alone
// (OmitFest 3), so a kept shift stands on them.
class TurnosFijosTest : public ::testing::TestWithParam<CasoFijo> {
protected:
    static bool finde(int d) { return d % 7 >= 5; }
    std::unique_ptr<GeneradorTurnos> crearCaso(const CasoFijo& c) {
        auto gen = crear({{QStringLiteral("X"), 1, c.tramosTipo, c.descansoTipo}}, 1);
        gen->setOmitFest(3);
        gen->setProhibDiaSig(c.prohibDiaSig);
        empleado(*gen, 0).TurnosFijos().push_back({QDate(2024, 1, 1).addDays(c.diaFijo), c.descansoFijo, c.tramosFijo});
        return gen;
    }
};

TEST_P(TurnosFijosTest, GeneratedShiftsKeepTheRulesTowardsKeptShifts) {
    const CasoFijo c = GetParam();
    auto gen = crearCaso(c);
    const ResultadoGen r = generarComprobado(*gen);
    for (int d = 0; d < 14; ++d) {
        if (finde(d)) continue;
        if (c.libres.count(d)) {
            EXPECT_EQ(r[std::size_t(d)][0], 0) << "day " << d;
        } else if (!c.soloLibres) {
            EXPECT_EQ(r[std::size_t(d)][0], 1) << "day " << d;
        }
    }
}

// The checker finds the broken rule in a schedule that works only the days
// that must stay free, and nothing in one that works every weekday where
// the kept shift binds nothing.
TEST_P(TurnosFijosTest, TheCheckerSeesTheKeptShifts) {
    const CasoFijo c = GetParam();
    auto gen = crearCaso(c);
    ResultadoGen h(14, std::vector<qint16>(1, 0));
    for (int d = 0; d < 14; ++d)
        if (c.libres.empty() ? !finde(d) : c.libres.count(d) > 0) h[std::size_t(d)][0] = 1;
    EXPECT_EQ(fallos(*gen, h).isEmpty(), c.libres.empty()) << fallos(*gen, h).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TurnosFijosTest,
    ::testing::Values(
        // Kept night on Saturday with two days of rest: Monday stays free.
        CasoFijo{"RestAfterKept", {{420, 900}}, 0, 5, {{1380, 1860}}, 2, false, {7}},
        // Kept Sunday night until 06:00; Monday's 05:00 start overlaps it.
        CasoFijo{"OverlapAfterKept", {{300, 780}}, 0, 6, {{1320, 1800}}, 0, false, {7}},
        CasoFijo{"NoOverlapAfterKept", {{420, 900}}, 0, 6, {{1320, 1800}}, 0, false, {}},
        // No work the day after a kept shift past midnight.
        CasoFijo{"DayAfterKeptPastMidnight", {{480, 960}}, 0, 6, {{1380, 1860}}, 0, true, {7}},
        // A generated night with one day of rest may not run into a kept
        // Saturday shift; neither may one that overlaps it or passes
        // midnight into it.
        CasoFijo{"GeneratedRestReachesKept", {{1380, 1860}}, 1, 5, {{600, 840}}, 0, false, {4}, true},
        CasoFijo{"GeneratedOverlapsKept", {{1380, 1860}}, 0, 5, {{300, 780}}, 0, false, {4}},
        CasoFijo{"GeneratedPastMidnightBeforeKept", {{1380, 1860}}, 0, 5, {{600, 840}}, 0, true, {4}, true},
        // A kept shift on a day the generator would fill takes that day.
        CasoFijo{"KeptOnAWorkingDay", {{420, 900}}, 0, 2, {{420, 900}}, 0, false, {2}},
        // The day before the period: a shift ending at 24:00 is not past
        // midnight; a rest reaches into the period.
        CasoFijo{"KeptUntilMidnightBefore", {{420, 900}}, 0, -1, {{960, 1440}}, 0, true, {}},
        CasoFijo{"KeptRestBefore", {{420, 900}}, 0, -1, {{960, 1440}}, 1, false, {0}}),
    [](const ::testing::TestParamInfo<CasoFijo>& i) { return std::string(i.param.nombre); });

} // namespace
