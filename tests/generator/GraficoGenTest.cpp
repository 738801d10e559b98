/*
 * Checks the figures behind the chart of employee statistics: bar lengths and labels, title, mean,
 * extremes, spread and the red mark. Each test fills the statistics by hand, asks Calcular for one
 * key and compares the returned data. The expected texts use a decimal comma, so the fixture
 * changes the default locale and puts it back afterwards.
 */
#include "generator/GraficoGen.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Spanish number format for the duration of a test.
class GraficoGenTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    void TearDown() override { QLocale::setDefault(previo_); }
    // A default-built QLocale takes the default in force, and the member is built before SetUp
    // runs, so it holds the locale to put back.
    QLocale previo_;
};

// The top of the scale is passed separately from the days, so a single bar can fill just part of
// it.
VistaPreviaGen::Estadisticas conDias(std::vector<int> dias, int maximo) {
    VistaPreviaGen::Estadisticas est;
    for (int d : dias) {
        clsEstadistica e;
        e.DiasTot = d;
        est.porEmpleado.push_back(e);
    }
    est.diasTotMax = maximo;
    return est;
}

TEST_F(GraficoGenTest, BarsAreShareOfTheScaleRoundedHalfToEvenAndLabelledFromFiveSteps) {
    struct Caso {
        int valor, maximo, pasos;
        const char* rotulo;
    };
    // Steps are hundredths of the maximum: 25 of 200 is 12.5 and gives 12, 27 of 200 is 13.5 and
    // gives 14. 7 of 200 gives 4, too short for a label.
    const Caso casos[] = {{15, 20, 75, "15"}, {1, 20, 5, "1"},     {0, 20, 0, ""},     {20, 20, 100, "20"},
                          {25, 200, 12, "25"}, {27, 200, 14, "27"}, {7, 200, 4, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        const auto d = GraficoGen::Calcular(conDias({c.valor}, c.maximo), QStringLiteral("TotDias"));
        ASSERT_TRUE(d.valido);
        ASSERT_EQ(d.pasos.size(), 1u);
        EXPECT_EQ(d.pasos[0], c.pasos);
        EXPECT_EQ(d.rotulos[0], QString::fromLatin1(c.rotulo));
    }
}

TEST_F(GraficoGenTest, HourFiguresAreScaledToTheLargestTotalOfMinutes) {
    VistaPreviaGen::Estadisticas est;
    clsEstadistica a, b;
    a.HsTotales = 9600;
    a.HsFestivas = 600;
    a.HsNocturnas = 300;
    b.HsTotales = 4800;
    b.HsFestivas = 300;
    b.HsNocturnas = 600;
    est.porEmpleado = {a, b};
    // Holiday and night bars are measured against this total: 600 of 9600 is 6.25, so 6 steps, and
    // 300 gives 3. Labels are in hours, 600 / 60 = 10.
    est.hsTotMax = 9600;
    est.diasTotMax = 20;
    const auto fest = GraficoGen::Calcular(est, QStringLiteral("HsFest"));
    EXPECT_EQ(fest.titulo, "Horas festivas");
    EXPECT_EQ(fest.pasos, (std::vector<int>{6, 3}));
    EXPECT_EQ(fest.rotulos[0], "10");
    EXPECT_EQ(fest.rotulos[1], "");
    EXPECT_EQ(fest.media, "7,5");
    EXPECT_EQ(fest.minimo, "5");
    EXPECT_EQ(fest.maximo, "10");
    // The hours 10 and 5 have mean 7.5 and deviation 2.5, and 2.5 / 7.5 is 33.3%.
    EXPECT_EQ(fest.desviacion, "33,3%");
    EXPECT_TRUE(fest.rojo);
    const auto noct = GraficoGen::Calcular(est, QStringLiteral("HsNoct"));
    EXPECT_EQ(noct.titulo, "Horas nocturnas");
    EXPECT_EQ(noct.pasos, (std::vector<int>{3, 6}));
    EXPECT_EQ(noct.rotulos[1], "10");
}

TEST_F(GraficoGenTest, MeanSpreadAndTheRedMark) {
    struct Caso {
        std::vector<int> dias;
        const char *media, *minimo, *maximo, *desv;
        bool rojo;
    };
    // The spread is the population deviation over the mean: for 0, 10 and 5 it is the root of 50 /
    // 3, about 4.08, over 5. With a mean of 0 there is no ratio, and the text is a bare "0".
    const Caso casos[] = {
        {{10, 20}, "15", "10", "20", "33,3%", true},
        {{8, 8, 8}, "8", "8", "8", "0%", false},
        {{19, 21}, "20", "19", "21", "5%", false}, // exactly 5 % stays black
        {{0, 0}, "0", "0", "0", "0", false},
        {{0, 10, 5}, "5", "0", "10", "81,6%", true}, // a zero counts
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.desv);
        const int maximo = *std::max_element(c.dias.begin(), c.dias.end());
        const auto d = GraficoGen::Calcular(conDias(c.dias, maximo), QStringLiteral("TotDias"));
        EXPECT_EQ(d.media, c.media);
        EXPECT_EQ(d.minimo, c.minimo);
        EXPECT_EQ(d.maximo, c.maximo);
        EXPECT_EQ(d.desviacion, c.desv);
        EXPECT_EQ(d.rojo, c.rojo);
        if (maximo == 0) {
            EXPECT_EQ(d.pasos, std::vector<int>(c.dias.size(), 0));
        }
    }
}

TEST_F(GraficoGenTest, AnUnknownKeyDrawsNothing) {
    // The statistics are valid here, so the key alone decides the outcome.
    for (const char* clave : {"", "Vacs"}) {
        const auto d = GraficoGen::Calcular(conDias({3, 4}, 4), QString::fromLatin1(clave));
        EXPECT_FALSE(d.valido);
        EXPECT_EQ(d.titulo, "");
        EXPECT_TRUE(d.pasos.empty());
        EXPECT_FALSE(d.rojo);
    }
}

} // namespace
