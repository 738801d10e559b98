/*
 * Checks how numbers are read and written for a Spanish user. One table feeds texts to the reader
 * and compares the optional value it returns; the second test covers the general, grouped, rounded
 * and scientific forms. Both depend on the default locale set by the fixture before each test.
 */
#include "EntornoAbx.h"
#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"
#include "calculator/NumerosAnalisis.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace abx;

namespace {
class Numeros : public ::testing::Test {
protected:
    // The default locale belongs to the whole process, and the expected texts need its decimal
    // comma and group point.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
};
} // namespace

// Reading numbers in the user's format (here "," decimal, "." groups).
TEST_F(Numeros, Lectura) {
    struct Caso {
        const char* texto;
        bool grupos;
        std::optional<double> valor;
    } casos[] = {
        {"12", true, 12},          {" -3,5 ", true, -3.5},   {"+,5", true, 0.5},      {"1.000", true, 1000},
        {"1.500.000,25", true, 1500000.25}, {"2.5", true, std::nullopt}, {"1.0000", true, std::nullopt},
        {"1.000", false, std::nullopt}, {"1,5E3", true, 1500}, {"3E", true, std::nullopt}, {"", true, std::nullopt},
        {"-", true, std::nullopt}, {",", true, std::nullopt}, {"1,2,3", true, std::nullopt}, {"12abc", true, std::nullopt},
        {"1e400", true, std::nullopt},
    };
    // An input that can't be read must give an empty optional, not zero. The flag decides about
    // group points: "1.000" reads as 1000 with it and is refused without it.
    for (const auto& c : casos) EXPECT_EQ(NumerosAnalisis::Leer(QString::fromUtf8(c.texto), c.grupos), c.valor) << c.texto;
}

// The general text form, the grouped whole number, halves to even, and the
// scientific form of the plot's labels.
TEST_F(Numeros, Formas) {
    struct Caso {
        double v;
        const char* texto;
    } generales[] = {{1e15, "1E+15"}, {1e-5, "1E-05"}, {123456789012345.0, "123456789012345"}, {0.0001, "0,0001"},
                     {-2.5, "-2,5"},  {1.0 / 3, "0,333333333333333"}, {-0.0, "0"}};
    for (const auto& c : generales) EXPECT_EQ(Varios::TextoNumero(c.v), QString::fromUtf8(c.texto)) << c.v;
    EXPECT_EQ(NumerosAnalisis::Miles(1060.655), QStringLiteral("1.061"));
    // The tie lies between 1234567 and 1234568 and goes to the even one, away from zero here.
    EXPECT_EQ(NumerosAnalisis::Miles(-1234567.5), QStringLiteral("-1.234.568"));
    EXPECT_EQ(NumerosAnalisis::Miles(999), QStringLiteral("999"));
    EXPECT_EQ(NumerosAnalisis::RedondearPar(2.5), 2);
    EXPECT_EQ(NumerosAnalisis::RedondearPar(3.5), 4);
    EXPECT_EQ(NumerosAnalisis::RedondearPar(0.125, 2), 0.12);
    // The double nearest to 1.005 lies slightly below it, so this is no tie and rounds down.
    EXPECT_EQ(NumerosAnalisis::RedondearPar(1.005, 2), 1.0);
    EXPECT_EQ(NumerosAnalisis::Cientifico(12345678), QStringLiteral("1,23E+07"));
    EXPECT_EQ(NumerosAnalisis::Cientifico(-2e-9), QStringLiteral("-2,00E-09"));
}
