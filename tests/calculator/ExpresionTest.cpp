/*
 * Checks the expression parser end to end: text goes through Expresion::analizar, which yields an
 * optional expression, and evaluar(x) on that yields an optional number. The first test pins
 * values, the second separates refusal at parse time from failure at evaluation time, and the last
 * covers the random function and very long or deeply nested input. Parsing happens once per text,
 * and the same parsed object can be evaluated at several points.
 */
#include "EntornoAbx.h"
#include "calculator/Expresion.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>

using abx::Expresion;

namespace {
// Folds a refused text and a failed evaluation into the same nullopt, so it suits tests that
// expect a value; the error test calls analizar itself to tell the two apart.
std::optional<double> valor(const char* texto, double x = 0) {
    const auto e = Expresion::analizar(QString::fromUtf8(texto));
    if (!e) return std::nullopt;
    return e->evaluar(x);
}
} // namespace

// Precedence and associativity of the plotter's language.
TEST(Expresion, PrecedenciaYOperadores) {
    // Some results surprise: "^" groups from the left, so 2^3^2 is 8^2 = 64, yet binds tighter
    // than the sign, so -2^2 is -4. "\" and mod round their operands first, halves to even: 7.5\2
    // is 8\2 = 4, and 5.5 mod 2 is 6 mod 2 = 0. Both bind looser than "*": 1+7 mod 4*2 is 1+(7 mod
    // 8) = 8.
    struct Caso {
        const char* texto;
        double x;
        double esperado;
    } casos[] = {
        {"1+2*3", 0, 7},           {"(1+2)*3", 0, 9},      {"-2^2", 0, -4},         {"2^3^2", 0, 64},
        {"2^-1", 0, 0.5},          {"-X^2", 3, -9},        {"2*-3", 0, -6},         {"10-4-3", 0, 3},
        {"12/3/2", 0, 2},          {"7\\2", 0, 3},         {"7.5\\2", 0, 4},        {"-7\\2", 0, -3},
        {"-7 mod 3", 0, -1},       {"5.5 mod 2", 0, 0},    {"(X)mod(3)", 7, 1},     {"1+7 mod 4*2", 0, 8},
        {"6\\4*2", 0, 0},          {"2+3 mod 2", 0, 3},    {".5+5.", 0, 5.5},       {"  x  *  X ", 4, 16},
        {"Exp(2/X)*Cos(2*X)", 2, std::exp(1.0) * std::cos(4.0)}, {"sin(0)+cos(0)", 0, 1}, {"atn(1)*4", 0, M_PI},
        {"log(exp(2))", 0, 2},     {"sqr(16)", 0, 4},      {"abs(-3)", 0, 3},       {"int(-2.5)", 0, -3},
        {"TAN(0)", 0, 0},
    };
    for (const auto& c : casos) {
        const auto v = valor(c.texto, c.x);
        ASSERT_TRUE(v.has_value()) << c.texto;
        EXPECT_NEAR(*v, c.esperado, 1e-12) << c.texto;
    }
}

// Syntax errors are refused when parsing; evaluation failures give no value.
TEST(Expresion, ErroresDeSintaxisYDeEvaluacion) {
    for (const char* malo : {"", "2X", "(X+1", "X+1)", ")X(", "X++", "y+X", "sin X", "1e5", "2(X)", "X mod", "sin()",
                             "1..2", "abs(1,2)", "X 2"})
        EXPECT_FALSE(Expresion::analizar(QString::fromUtf8(malo)).has_value()) << malo;

    // All of these parse but have no value at the given x. In 5\X with X = 0.4 the divisor rounds
    // to 0, and 3e9 in X\1 exceeds a signed 32-bit integer.
    struct Caso {
        const char* texto;
        double x;
    } fallos[] = {{"1/X", 0},      {"0/0", 0},       {"5\\X", 0.4},  {"5 mod X", 0}, {"log(X)", 0},
                  {"log(X)", -1},  {"sqr(X)", -0.1}, {"X^0.5", -4},  {"0^-1", 0},    {"exp(X)", 1000},
                  {"X\\1", 3e9}};
    for (const auto& f : fallos) {
        const auto e = Expresion::analizar(QString::fromUtf8(f.texto));
        ASSERT_TRUE(e.has_value()) << f.texto;
        EXPECT_FALSE(e->evaluar(f.x).has_value()) << f.texto << " en " << f.x;
    }
    // A failure at one point does not spoil the others.
    const auto e = Expresion::analizar(QStringLiteral("1/X"));
    EXPECT_FALSE(e->evaluar(0).has_value());
    EXPECT_DOUBLE_EQ(*e->evaluar(4), 0.25);
}

TEST(Expresion, RndEntreCeroYUnoYTextosHostiles) {
    for (const char* t : {"rnd", "rnd()", "RND(5)"}) {
        const auto e = Expresion::analizar(QString::fromUtf8(t));
        ASSERT_TRUE(e.has_value()) << t;
        double suma = 0;
        for (int i = 0; i < 1000; ++i) {
            const double v = *e->evaluar(0);
            ASSERT_GE(v, 0.0);
            ASSERT_LT(v, 1.0);
            suma += v;
        }
        // The mean of 1000 uniform draws strays by about 0.009, so a margin of 0.1 does not fail
        // by chance.
        EXPECT_NEAR(suma / 1000, 0.5, 0.1);
    }
    // Deep nesting is refused, never a stack overflow.
    EXPECT_FALSE(Expresion::analizar(QString(100000, QLatin1Char('(')) + QStringLiteral("X") + QString(100000, QLatin1Char(')'))));
    // A chain of signs nests without any parenthesis, so it needs the depth limit as well.
    EXPECT_FALSE(Expresion::analizar(QString(100000, QLatin1Char('-')) + QStringLiteral("X")));
    QString larga = QStringLiteral("X");
    // Length alone must not trip the nesting limit: 5001 terms at X = 1 add up to 5001.
    for (int i = 0; i < 5000; ++i) larga += QStringLiteral("+X");
    EXPECT_DOUBLE_EQ(*Expresion::analizar(larga)->evaluar(1), 5001);
}
