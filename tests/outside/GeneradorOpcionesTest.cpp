// Each option's effect on what a planner sees in the schedule: free
// weekends counted, runs of one type measured, the rotation offset, fair
// shares, gaps left for absences.

#include "InstanciasGen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace instancias;


int diasTrabajados(const ResultadoGen& r, int e) {
    int n = 0;
    for (const auto& dia : r) n += dia[std::size_t(e)] > 0 ? 1 : 0;
    return n;
}

TEST(GeneradorOpcionesTest, FreeWeekendsOneOfEveryTwo) {
    // Four weeks from Monday; two posts a day and five employees, so there
    // is room for everyone to have every other weekend free.
    auto gen = crear({manyana(1), tarde(1)}, 5, 28);
    gen->setFinDeSaltar(2);
    gen->setFinDeNum(1);
    gen->setFinDeTot(2);
    const ResultadoGen r = generarComprobado(*gen);
    EXPECT_EQ(cubiertos(r), 56);
    for (int e = 0; e < 5; ++e) {
        std::vector<bool> libre;
        for (int w = 0; w < 4; ++w)
            libre.push_back(r[std::size_t(7 * w + 5)][std::size_t(e)] <= 0 &&
                            r[std::size_t(7 * w + 6)][std::size_t(e)] <= 0);
        for (int w = 0; w + 1 < 4; ++w) EXPECT_TRUE(libre[std::size_t(w)] || libre[std::size_t(w + 1)]) << e << " " << w;
    }
}

TEST(GeneradorOpcionesTest, WithoutTheWeekendRuleWeekendsAreNotKeptFree) {
    // The same instance; the style alone gives some employee two worked
    // weekends in a row. The solver is left out: with no weekend goal, what
    // its rounds do to weekends is chance.
    auto gen = crear({manyana(1), tarde(1)}, 5, 28);
    gen->setTipoGen(2);
    gen->setOffset(3);
    gen->setLimiteSegundos(0);
    const ResultadoGen r = generarComprobado(*gen);
    bool dosSeguidos = false;
    for (int e = 0; e < 5; ++e)
        for (int w = 0; w + 1 < 4; ++w) {
            auto trabaja = [&](int semana) {
                return r[std::size_t(7 * semana + 5)][std::size_t(e)] > 0 || r[std::size_t(7 * semana + 6)][std::size_t(e)] > 0;
            };
            dosSeguidos = dosSeguidos || (trabaja(w) && trabaja(w + 1));
        }
    EXPECT_TRUE(dosSeguidos);
}

TEST(GeneradorOpcionesTest, RotationKeepsOneTypePerWeek) {
    auto gen = crear({manyana(1), tarde(1), noche(1)}, 6, 28);
    gen->setRotarTiposTurno(1);
    const ResultadoGen r = generarComprobado(*gen);
    EXPECT_EQ(cubiertos(r), 84);
    for (int e = 0; e < 6; ++e)
        for (int w = 0; w < 4; ++w) {
            std::set<int> tipos;
            for (int d = 7 * w; d < 7 * w + 7; ++d)
                if (r[std::size_t(d)][std::size_t(e)] > 0) tipos.insert(r[std::size_t(d)][std::size_t(e)]);
            EXPECT_LE(tipos.size(), 1u) << "employee " << e << " week " << w;
        }
}

TEST(GeneradorOpcionesTest, RotativaRepeatsTheEmployeeBeforeOffsetDaysLater) {
    auto gen = crear({manyana(1), tarde(1), noche(1)}, 5, 21);
    gen->setTipoGen(1);
    gen->setOffset(2);
    gen->setRecuperar(0);
    const ResultadoGen r = generarComprobado(*gen);
    EXPECT_EQ(cubiertos(r), 63);
    for (int e = 0; e + 1 < 5; ++e)
        for (int d = 2; d < 21; ++d)
            EXPECT_EQ(r[std::size_t(d)][std::size_t(e + 1)], r[std::size_t(d - 2)][std::size_t(e)]) << e << " " << d;
}

// A night with a day of rest after it: the pattern keeps that rest, so
// Rotativa still repeats the employee before, Offset days later, wherever
// the posts allow.
TEST(GeneradorOpcionesTest, RotativaRepeatsTheEmployeeBeforeAroundATypeWithRest) {
    auto gen = crear({manyana(2), tarde(2), noche(2, 1)}, 10, 28);
    gen->setTipoGen(1);
    gen->setOffset(2);
    gen->setRecuperar(0);
    const ResultadoGen r = generarComprobado(*gen);
    int iguales = 0, celdas = 0;
    for (int e = 0; e + 1 < 10; ++e)
        for (int d = 2; d < 28; ++d, ++celdas)
            iguales += r[std::size_t(d)][std::size_t(e + 1)] == r[std::size_t(d - 2)][std::size_t(e)] ? 1 : 0;
    EXPECT_GE(iguales * 10, celdas * 9) << iguales << " of " << celdas;
}

// Long series: every employee's series alternate work and rest, so no one
// is left idle the whole period while others work it all.
TEST(GeneradorOpcionesTest, LongSeriesShareTheWorkOut) {
    auto gen = crear({manyana(3), tarde(3)}, 10, 28);
    gen->setTipoGen(2);
    gen->setOffset(7);
    gen->setRecuperar(0);
    const ResultadoGen r = generarComprobado(*gen);
    EXPECT_EQ(cubiertos(r), 6 * 28);
    for (int e = 0; e < 10; ++e) {
        EXPECT_GE(diasTrabajados(r, e), 7) << e;
        EXPECT_LE(diasTrabajados(r, e), 21) << e;
    }
}

TEST(GeneradorOpcionesTest, SeriesComeInRunsOfTheOffset) {
    auto gen = crear({manyana(1), tarde(1)}, 4, 24);
    gen->setTipoGen(2);
    gen->setOffset(3);
    gen->setRecuperar(0);
    const ResultadoGen r = generarComprobado(*gen);
    EXPECT_EQ(cubiertos(r), 48);
    for (int e = 0; e < 4; ++e) {
        int d = 0;
        while (d < 24) {
            int fin = d;
            while (fin < 24 && r[std::size_t(fin)][std::size_t(e)] == r[std::size_t(d)][std::size_t(e)]) ++fin;
            // Runs that touch the edges of the period may be cut.
            if (d > 0 && fin < 24) {
                EXPECT_EQ((fin - d) % 3, 0) << "employee " << e << " day " << d;
            }
            d = fin;
        }
    }
}

// Mean length of a run of the same type among the types `tipos` (1-based),
// over every employee.
double rachaMedia(const ResultadoGen& r, int empleados, const std::set<int>& tipos) {
    int rachas = 0, dias = 0;
    for (int e = 0; e < empleados; ++e)
        for (std::size_t d = 0; d < r.size(); ++d) {
            const int v = r[d][std::size_t(e)];
            if (!tipos.count(v)) continue;
            ++dias;
            rachas += d == 0 || r[d - 1][std::size_t(e)] != v ? 1 : 0;
        }
    return rachas ? double(dias) / rachas : 0.0;
}

// Por Series with the default "Recuperar días" and a night that needs a day
// of rest after it: the nights come night, rest, night within their series
// (so the pattern can be followed), the other types in series of about
// Offset days, and the worked days stay even.
TEST(GeneradorOpcionesTest, SeriesShowWhileRecoveringDays) {
    struct Caso {
        int offset;
        double rachaMinima;
    };
    for (const Caso& c : {Caso{3, 2.4}, Caso{4, 3.0}}) {
        auto gen = crear({manyana(2), tarde(2), noche(2, 1)}, 10, 28);
        gen->setTipoGen(2);
        gen->setOffset(c.offset);
        gen->setRecuperar(1);
        gen->setLimiteSegundos(600); // a safety net: the work budget ends the run
        const ResultadoGen r = generarComprobado(*gen);
        EXPECT_FALSE(gen->Informe().tiempoAgotado);
        EXPECT_EQ(cubiertos(r), 6 * 28);
        const double racha = rachaMedia(r, 10, {1, 2});
        std::vector<int> dias;
        for (int e = 0; e < 10; ++e) dias.push_back(diasTrabajados(r, e));
        int noches = 0;
        int enSerie = 0;
        for (int e = 0; e < 10; ++e)
            for (std::size_t d = 0; d + 2 < r.size(); ++d)
                if (r[d][std::size_t(e)] == 3) {
                    ++noches;
                    enSerie += r[d + 2][std::size_t(e)] == 3 || (d >= 2 && r[d - 2][std::size_t(e)] == 3) ? 1 : 0;
                }
        // Nights in series: another night of the same employee two days
        // before or after.
        EXPECT_GE(enSerie * 10, noches * 9) << "offset " << c.offset << ": " << enSerie << " of " << noches;
        EXPECT_GE(racha, c.rachaMinima) << "offset " << c.offset;
        EXPECT_LE(*std::max_element(dias.begin(), dias.end()) - *std::min_element(dias.begin(), dias.end()), 2)
            << "offset " << c.offset;
    }
}

// Por Series where the day's posts change inside a series: a short
// morning on weekdays only (listed first, so that the line of a weekend day
// is shorter than a weekday's), M and T every day. Each employee's worked
// days inside a run of Offset days keep one type, and every post is filled.
TEST(GeneradorOpcionesTest, SeriesKeepTheirTypeWhereTheDaysPostsChange) {
    struct Caso {
        int offset;
        int recuperar;
    };
    for (const Caso& c : {Caso{4, 1}, Caso{3, 1}, Caso{4, 0}}) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << ", recuperar " << c.recuperar);
        const Tipo corta{QStringLiteral("MC"), 2, {{480, 720}}, 0, false, 96};
        auto gen = crear({corta, manyana(3), tarde(3)}, 12, 28);
        gen->setTipoGen(2);
        gen->setOffset(c.offset);
        gen->setRecuperar(c.recuperar);
        gen->setLimiteSegundos(600); // a safety net: the work budget ends the run
        const ResultadoGen r = generarComprobado(*gen);
        EXPECT_FALSE(gen->Informe().tiempoAgotado);
        EXPECT_EQ(cubiertos(r), 20 * 8 + 8 * 6);
        int series = 0;
        int deUnTipo = 0;
        for (int e = 0; e < 12; ++e)
            for (int desde = 0; desde < 28; desde += c.offset) {
                std::set<int> tipos;
                int trabajados = 0;
                for (int d = desde; d < std::min(28, desde + c.offset); ++d) {
                    const int v = r[std::size_t(d)][std::size_t(e)];
                    if (v > 0) {
                        tipos.insert(v);
                        ++trabajados;
                    }
                }
                if (trabajados < 2) continue;
                ++series;
                deUnTipo += tipos.size() == 1 ? 1 : 0;
            }
        EXPECT_GE(deUnTipo * 10, series * 9) << deUnTipo << " of " << series << " series keep one type";
    }
}

// Por Series without making up: the employees kept from nights or away for
// a week are not made up for, and those free of any restriction work alike.
TEST(GeneradorOpcionesTest, SeriesWithoutMakingUpShareTheWorkAmongTheFree) {
    auto gen = crear({manyana(5), tarde(5), noche(3, 1)}, 20, 28);
    std::vector<bool> libre(20, true);
    for (int e = 3; e < 20; e += 7) {
        empleado(*gen, e).TiposProhib().setElemento(2, true);
        libre[std::size_t(e)] = false;
    }
    for (int e = 5; e < 20; e += 9) {
        empleado(*gen, e).TramosVacs().Add(PeriodoGen(QDate(2024, 1, 8), QDate(2024, 1, 14)));
        libre[std::size_t(e)] = false;
    }
    gen->setTipoGen(2);
    gen->setOffset(4);
    gen->setRecuperar(0);
    gen->setLimiteSegundos(600);
    const ResultadoGen r = generarComprobado(*gen);
    EXPECT_FALSE(gen->Informe().tiempoAgotado);
    EXPECT_EQ(cubiertos(r), 13 * 28);
    int menos = 28, mas = 0;
    double media = 0;
    for (int e = 0; e < 20; ++e) {
        if (!libre[std::size_t(e)]) continue;
        menos = std::min(menos, diasTrabajados(r, e));
        mas = std::max(mas, diasTrabajados(r, e));
        media += diasTrabajados(r, e) / 15.0;
    }
    EXPECT_LE(mas - menos, 3) << menos << "-" << mas;
    // The one away for a week works less than the others.
    EXPECT_LT(diasTrabajados(r, 5), media - 2);
}

TEST(GeneradorOpcionesTest, RecoveringDaysEvensOutAnEmployeeKeptFromNights) {
    // The last employee of the list may not work nights.
    auto preparar = [](int recuperar) {
        auto gen = crear({manyana(1), tarde(1), noche(1)}, 6, 28);
        empleado(*gen, 5).TiposProhib().setElemento(2, true);
        gen->setRecuperar(recuperar);
        return gen;
    };
    auto conRecuperar = preparar(1);
    const ResultadoGen r = generarComprobado(*conRecuperar);
    std::vector<int> dias;
    for (int e = 0; e < 6; ++e) dias.push_back(diasTrabajados(r, e));
    EXPECT_LE(*std::max_element(dias.begin(), dias.end()) - *std::min_element(dias.begin(), dias.end()), 1);

    auto sinRecuperar = preparar(0);
    const ResultadoGen r0 = generarComprobado(*sinRecuperar);
    double media = 0;
    for (int e = 0; e < 5; ++e) media += diasTrabajados(r0, e) / 5.0;
    EXPECT_LT(diasTrabajados(r0, 5), media - 1);
}

TEST(GeneradorOpcionesTest, RecoveringHoursEvensOutMinutes) {
    Tipo largo{QStringLiteral("L"), 1, {{480, 1200}}}; // 12 hours
    Tipo corto{QStringLiteral("C"), 1, {{480, 720}}};  // 4 hours
    auto gen = crear({largo, corto}, 4, 28);
    gen->setRecuperar(2);
    const ResultadoGen r = generarComprobado(*gen);
    std::vector<int> minutos(4, 0);
    for (const auto& dia : r)
        for (int e = 0; e < 4; ++e) minutos[std::size_t(e)] += dia[std::size_t(e)] == 1 ? 720 : dia[std::size_t(e)] == 2 ? 240 : 0;
    EXPECT_LE(*std::max_element(minutos.begin(), minutos.end()) - *std::min_element(minutos.begin(), minutos.end()), 480);
}

TEST(GeneradorOpcionesTest, LeavingAGapKeepsTheAbsentEmployeesPostEmpty) {
    auto preparar = [](int modo) {
        auto gen = crear({manyana(1), tarde(1)}, 4, 14);
        gen->setRecuperar(0);
        empleado(*gen, 0).TramosVacs().Add(PeriodoGen(QDate(2024, 1, 2), QDate(2024, 1, 8)));
        gen->setModoVacs(modo);
        return gen;
    };
    auto rellenar = preparar(1);
    EXPECT_EQ(cubiertos(generarComprobado(*rellenar)), 28);
    auto hueco = preparar(2);
    const ResultadoGen r = generarComprobado(*hueco);
    // The pattern had him on a post on some of those seven days: those stay empty.
    EXPECT_LT(cubiertos(r), 28);
    EXPECT_GE(cubiertos(r), 28 - 7);
}

TEST(GeneradorOpcionesTest, EarlierEmployeesArePreferredWhenThereIsLittleWork) {
    auto gen = crear({manyana(1)}, 6, 14);
    gen->setTipoGen(3);
    gen->setRecuperar(0);
    const ResultadoGen r = generarComprobado(*gen);
    EXPECT_GE(diasTrabajados(r, 0), diasTrabajados(r, 5));
    EXPECT_EQ(cubiertos(r), 14);
}

} // namespace
