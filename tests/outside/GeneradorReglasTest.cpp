// Each hard rule of the generator on a small instance built so that breaking
// the rule would fill more posts or follow the style better. Every result
// also passes the independent check.

#include "InstanciasGen.h"

#include <gtest/gtest.h>

namespace {

using namespace instancias;


// Monday 1 January 2024 onwards: day d falls on weekday d % 7 (0 Monday).
bool esFinDeSemana(int d) {
    return d % 7 >= 5;
}

struct CasoOmitir {
    int omitFest;
    bool (*omitido)(int dia);
};

class OmitirDiasTest : public ::testing::TestWithParam<CasoOmitir> {};

// 1 January is a holiday (a Monday); Saturday and Sunday are rest days.
TEST_P(OmitirDiasTest, OmittedDaysGetNoShiftAndTheOthersAreFilled) {
    const CasoOmitir c = GetParam();
    auto gen = crear({manyana(2)}, 4);
    gen->setFestivos({QDate(2024, 1, 1)});
    gen->setOmitFest(c.omitFest);
    const ResultadoGen r = generarComprobado(*gen);
    for (int d = 0; d < 14; ++d)
        EXPECT_EQ(enTipo(r, d, 1), c.omitido(d) ? 0 : 2) << "day " << d;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OmitirDiasTest,
    ::testing::Values(CasoOmitir{1, [](int d) { return d == 0 || esFinDeSemana(d); }},
                      CasoOmitir{2, [](int d) { return !(d == 0 || esFinDeSemana(d)); }},
                      CasoOmitir{3, [](int d) { return esFinDeSemana(d); }},
                      CasoOmitir{4, [](int d) { return !esFinDeSemana(d); }},
                      CasoOmitir{0, [](int) { return false; }}));

TEST(GeneradorReglasTest, AKeptAbsenceHasNoShiftAndAnotherEmployeeTakesThePost) {
    auto gen = crear({manyana(1)}, 2);
    empleado(*gen, 0).TramosVacs().Add(PeriodoGen(QDate(2024, 1, 3), QDate(2024, 1, 6)));
    empleado(*gen, 1).setFechaAntig(QDate(2023, 1, 1));
    const ResultadoGen r = generarComprobado(*gen);
    for (int d = 2; d <= 5; ++d) {
        EXPECT_LE(r[std::size_t(d)][0], 0) << d;
        EXPECT_EQ(r[std::size_t(d)][1], 1) << d;
    }
}

TEST(GeneradorReglasTest, IgnoredAbsencesMayBeWorked) {
    auto gen = crear({manyana(1)}, 1);
    empleado(*gen, 0).TramosVacs().Add(PeriodoGen(QDate(2024, 1, 3), QDate(2024, 1, 6)));
    gen->setModoVacs(3);
    const ResultadoGen r = generarComprobado(*gen);
    EXPECT_EQ(cubiertos(r), 14);
}

TEST(GeneradorReglasTest, EmployeeWeekdaysHolidaysAndTypesAreKept) {
    // One employee would fill every post; he may not work Mondays, holidays
    // (rest days and 10 January) nor the afternoon type.
    auto gen = crear({manyana(1), tarde(1)}, 1);
    gen->setFestivos({QDate(2024, 1, 10)});
    EmpleadoGen& e = empleado(*gen, 0);
    e.DiasProhib().setElemento(0, true);
    e.setProhibFest(true);
    e.TiposProhib().setElemento(1, true);
    const ResultadoGen r = generarComprobado(*gen);
    for (int d = 0; d < 14; ++d) {
        const bool libre = d % 7 == 0 || esFinDeSemana(d) || d == 9;
        EXPECT_EQ(r[std::size_t(d)][0], libre ? 0 : 1) << d;
    }
}

TEST(GeneradorReglasTest, TypeWeekdaysAndHolidaysAreKept) {
    // Plenty of employees; the type is not given on Tuesdays nor on holidays,
    // and a holidays-only type only on holidays.
    Tipo lunesAViernes = manyana(2);
    lunesAViernes.diasProhib = 2; // Tuesday
    lunesAViernes.prohibFest = true;
    Tipo soloFestivos = tarde(1);
    soloFestivos.diasProhib = 0xFF; // no weekday: holidays only
    auto gen = crear({lunesAViernes, soloFestivos}, 6);
    gen->setFestivos({QDate(2024, 1, 4)});
    const ResultadoGen r = generarComprobado(*gen);
    for (int d = 0; d < 14; ++d) {
        const bool festivo = esFinDeSemana(d) || d == 3;
        EXPECT_EQ(enTipo(r, d, 1), festivo || d % 7 == 1 ? 0 : 2) << d;
        EXPECT_EQ(enTipo(r, d, 2), festivo ? 1 : 0) << d;
    }
}

TEST(GeneradorReglasTest, NeverMoreEmployeesThanPostsEvenWhenFairSharesAskForMore) {
    // Eight employees, two posts: fair shares would have everyone work more.
    auto gen = crear({manyana(2)}, 8);
    gen->setRecuperar(1);
    const ResultadoGen r = generarComprobado(*gen);
    for (int d = 0; d < 14; ++d) EXPECT_EQ(enTipo(r, d, 1), 2) << d;
}

TEST(GeneradorReglasTest, RestDaysFollowTheirType) {
    // One employee and one night post a day: working every night would fill
    // every post, but each night asks for two days of rest.
    auto gen = crear({noche(1, 2)}, 1);
    const ResultadoGen r = generarComprobado(*gen);
    for (int d = 0; d < 14; ++d) {
        if (r[std::size_t(d)][0] <= 0) continue;
        for (int k = 1; k <= 2 && d + k < 14; ++k) EXPECT_LE(r[std::size_t(d + k)][0], 0) << d;
    }
    EXPECT_EQ(cubiertos(r), 5); // days 0, 3, 6, 9, 12
}

TEST(GeneradorReglasTest, NoWorkAfterAShiftPastMidnightWhenAsked) {
    auto gen = crear({noche(1), manyana(1)}, 1);
    gen->setProhibDiaSig(true);
    gen->setEmplesEspecialDiaAnt(QStringLiteral(",101,"));
    gen->setEmplesTrabajanDiaSig(QStringLiteral(",101,"));
    const ResultadoGen r = generarComprobado(*gen);
    EXPECT_EQ(r[0][0], 0);          // his shift of the day before passed midnight
    EXPECT_NE(r[13][0], 1);         // he works the day after the period
    for (int d = 0; d + 1 < 14; ++d)
        if (r[std::size_t(d)][0] == 1) {
            EXPECT_LE(r[std::size_t(d + 1)][0], 0) << d;
        }
    EXPECT_GT(cubiertos(r), 0);
}

TEST(GeneradorReglasTest, ShiftsOfConsecutiveDaysNeverOverlap) {
    // Night 22:00-07:00 and an early shift from 06:00: the early shift never
    // follows a night, though one employee alone could fill both otherwise.
    Tipo temprano{QStringLiteral("E"), 1, {{360, 840}}};
    auto gen = crear({noche(1), temprano}, 2);
    const ResultadoGen r = generarComprobado(*gen);
    for (int e = 0; e < 2; ++e)
        for (int d = 0; d + 1 < 14; ++d)
            if (r[std::size_t(d)][std::size_t(e)] == 1) {
                EXPECT_NE(r[std::size_t(d + 1)][std::size_t(e)], 2) << d;
            }
    // Two employees can still fill both posts every day.
    EXPECT_EQ(cubiertos(r), 28);
}

TEST(GeneradorReglasTest, NoShiftOutsideTheEmploymentDates) {
    auto gen = crear({manyana(1)}, 1);
    empleado(*gen, 0).setFechaAntig(QDate(2024, 1, 5));
    empleado(*gen, 0).setCese(QDate(2024, 1, 10));
    const ResultadoGen r = generarComprobado(*gen);
    for (int d = 0; d < 14; ++d) EXPECT_EQ(r[std::size_t(d)][0], d >= 4 && d <= 9 ? 1 : 0) << d;
}

TEST(GeneradorReglasTest, FewerEmployeesThanPostsFillsWhatItCan) {
    auto gen = crear({manyana(3), tarde(2)}, 2);
    const ResultadoGen r = generarComprobado(*gen);
    EXPECT_EQ(cubiertos(r), 28);
    EXPECT_EQ(gen->Informe().puestosCubiertos, 28);
    EXPECT_EQ(gen->Informe().cotaPuestos, 28);
    EXPECT_EQ(gen->Informe().puestosPedidos, 70);
}

TEST(GeneradorReglasTest, TheCheckerSeesEachBrokenRule) {
    auto gen = crear({noche(1, 1), manyana(1)}, 2);
    gen->setProhibDiaSig(true);
    empleado(*gen, 0).TiposProhib().setElemento(1, true);
    empleado(*gen, 1).setCese(QDate(2024, 1, 3));
    ResultadoGen r(14, std::vector<qint16>(2, 0));
    r[0][0] = 1;
    r[1][0] = 2;  // after a night: rest, next day, forbidden type
    r[0][1] = 1;  // two on the night post
    r[5][1] = 2;  // after leaving
    r[6][0] = 3;  // no such type
    const QStringList f = fallos(*gen, r);
    EXPECT_EQ(f.size(), 6) << f.join(QLatin1Char('\n')).toStdString();
}

} // namespace
