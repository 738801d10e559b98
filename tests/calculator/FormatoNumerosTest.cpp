/*
 * Pins how numbers are recognised, read and written as text, mostly under Spanish separators. The
 * conversions follow QLocale's process-wide default, so the fixture sets it before each of its
 * tests and puts the C locale back afterwards. The plain tests cover the helpers for digits,
 * decimals and lists, which need no particular locale here. Expected texts are compared character
 * by character, so a change in rounding or in exponent style shows up.
 */
#include "EntornoAbx.h"
#include "ImprimeQString.h"
#include "calculator/ErrorAbx.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using namespace abx;

namespace {
// Runs each test under the Spanish locale: "," decimals, "." groups.
class FormatoEs : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    // The default locale belongs to the whole process; left Spanish, it would leak into whichever
    // test runs next.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};
} // namespace

TEST(Varios, EsNumero) {
    struct Caso {
        const char* texto;
        bool decimales, esperado;
    };
    // Unfinished input counts as a number, so "", "-" and "-," pass. Either separator is accepted,
    // but only once and only when decimals are allowed; spaces, exponents and a trailing sign are
    // refused.
    const Caso casos[] = {
        {"", false, true},     {"-", false, true},    {"+5", false, true},   {"5-", false, false},
        {"1.5", true, true},   {"1,5", true, true},   {"1.5", false, false}, {"1,5", false, false},
        {"1.2.3", true, false}, {".5,", true, false}, {" 5", true, false},   {"1e5", true, false},
        {"1.000,5", true, false}, {"-,", true, true}, {"12a", true, false},  {"0123456789", false, true},
    };
    for (const Caso& c : casos) EXPECT_EQ(Varios::EsNumero(QString::fromLatin1(c.texto), c.decimales), c.esperado) << c.texto;
}

TEST(Varios, QuitaElementoArray) {
    const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // An index past the end removes the last element: 5 on a list of three drops "c", just as 2
    // does.
    const std::pair<int, QStringList> casos[] = {{1, {QStringLiteral("a"), QStringLiteral("c")}},
                                                 {2, {QStringLiteral("a"), QStringLiteral("b")}},
                                                 {0, {QStringLiteral("b"), QStringLiteral("c")}},
                                                 {5, {QStringLiteral("a"), QStringLiteral("b")}}};
    for (const auto& [i, esperado] : casos) {
        QStringList l = abc;
        Varios::QuitaElementoArray(l, i);
        EXPECT_EQ(l, esperado) << i;
    }
    QStringList uno{QStringLiteral("a")};
    Varios::QuitaElementoArray(uno, 0);
    // Removing the only element leaves one empty string, not an empty list.
    EXPECT_EQ(uno, QStringList{QString()});
}

TEST_F(FormatoEs, TextoNumero) {
    // Fifteen significant digits are kept. 123456789012345 still fits and stays plain, while 1E+15
    // needs sixteen and turns scientific. The lambda builds 170! by multiplication, close to the
    // largest double, and negative zero loses its sign.
    const std::pair<double, const char*> casos[] = {
        {5, "5"},          {2.5, "2,5"},        {-3, "-3"},       {1.0 / 9, "0,111111111111111"},
        {1e15, "1E+15"},   {1e-5, "1E-05"},     {0.0001, "0,0001"}, {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E+15"}, {[] { double f = 170; for (int i = 169; i >= 1; --i) f *= i; return f; }(), "7,257415615308E+306"},
        {0.5000000000000011, "0,500000000000001"}, {0, "0"}, {-0.0, "0"}};
    for (const auto& [v, t] : casos) EXPECT_EQ(Varios::TextoNumero(v), QString::fromLatin1(t)) << v;
    // Switching the locale midway shows that the separator is looked up at each call, not
    // remembered.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Varios::TextoNumero(2.5), QStringLiteral("2.5"));
}

TEST_F(FormatoEs, LeeNumero) {
    double v = 7;
    EXPECT_TRUE(Varios::LeeNumero(QStringLiteral("1,5"), v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_TRUE(Varios::LeeNumero(QStringLiteral(" -2,5E3 "), v));
    EXPECT_DOUBLE_EQ(v, -2500);
    for (const char* malo : {"", "-", ",", "1.5", "abc", "1,5,", "inf"}) {
        // Resetting v to a known value each round proves that a failed read leaves the output
        // argument untouched. "1.5" fails because the point is not the Spanish decimal separator.
        v = 7;
        EXPECT_FALSE(Varios::LeeNumero(QString::fromLatin1(malo), v)) << malo;
        EXPECT_EQ(v, 7);
    }
}

TEST_F(FormatoEs, FormateaHastaNumDig) {
    struct Caso {
        double valor;
        int ancho;
        bool agrupar;
        const char* texto;
    };
    // The width limits the characters written. 1234567.25 at width 10 gives "1.234.567", since one
    // decimal would need 11 characters; 5.25e8 would take 11 when grouped, so it turns scientific;
    // 0.0012345 at width 7 is cut to the seven characters of "0,00123".
    const Caso casos[] = {
        {1234.5, 20, true, "1.234,5"},
        {1234567.25, 10, true, "1.234.567"},
        {5.25e8, 10, true, "5,25E8"},
        {0.0012345, 7, true, "0,00123"},
        {1.5e-8, 10, true, "1,5E-8"},
        {-1234.5, 20, true, "-1.234,5"},
        {-0.995, 20, true, "-0,995"},
        {-1.005, 20, true, "-1,005"},
        {0.3048, 20, true, "0,3048"},
        {1e20, 20, true, "1,0E20"},
        {30, 7, false, "30"},
        {1234567, 7, false, "1234567,00"}, // the whole part fills the width: two decimals
        {1.0 / 3, 20, true, "0,333333333333333"},
        {0.1, 20, true, "0,1"},
        {100, 20, true, "100"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Varios::FormateaHastaNumDig(c.valor, c.ancho, c.agrupar), QString::fromLatin1(c.texto)) << c.valor;
    // A try block rather than EXPECT_THROW, because the error's number and its text are checked
    // too.
    try {
        Varios::FormateaHastaNumDig(1, 6, true);
        FAIL() << "a width below 7 must fail";
    } catch (const ErrorAbx& e) {
        EXPECT_EQ(e.numero, 300);
        EXPECT_EQ(e.descripcion, QStringLiteral("El valor mínimo para NumDigitos es 7"));
    }
}

TEST(VariosFormato, FuncionesNumericas) {
    EXPECT_EQ(Varios::NumDigitosEnteros(9), 2);
    EXPECT_EQ(Varios::NumDigitosEnteros(0), 1);
    EXPECT_EQ(Varios::NumDigitosEnteros(-1234.5), 4);
    EXPECT_EQ(Varios::NumDecimales(0.125), 3);
    EXPECT_EQ(Varios::NumDecimales(0.1), 1);
    EXPECT_EQ(Varios::NumDecimales(12), 0);
    // 1.5e-8 written out is 0.000000015, nine decimals, so the count must not rely on a scientific
    // text.
    EXPECT_EQ(Varios::NumDecimales(1.5e-8), 9);
    EXPECT_EQ(Varios::ParteDecimal(0.1), 0.1);
    // The sign is dropped: -3.25 gives 0.25.
    EXPECT_EQ(Varios::ParteDecimal(-3.25), 0.25);
    EXPECT_EQ(Varios::ParteDecimal(1e29), 0);
}
