/*
 * Feeds tables of entries to `Convertir` and compares the text, the red mark, the sound and
 * whether the result box changes. The category decides how the two unit numbers are read: as
 * factors in the linear ones, as codes for temperatures, number bases and hours with minutes. The
 * tests share one checking function and a fixture that sets the Spanish locale, on which the
 * commas and grouping dots in the expected texts depend.
 */
#include "EntornoAbx.h"
#include "ImprimeQString.h"
#include "calculator/MotorConversion.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace abx;
using MotorConversion::Convertir;

namespace {

class ConversionEs : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    // The default locale is global to the process, so it would otherwise carry over to later
    // tests.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// `origen` and `destino` are doubles for factors such as 0.3048, yet they also carry codes: 77 for
// h:m, 20 to 23 for temperature scales, 17 for Roman numerals.
struct Caso {
    const char* entrada;
    double origen, destino;
    int categoria;
    const char* texto;
    bool rojo, sonido;
};

// Every row must change the result box; a case that leaves it alone cannot go through here.
void comprueba(const Caso& c) {
    const auto r = Convertir(QString::fromUtf8(c.entrada), c.origen, c.destino, c.categoria,
                             MotorConversion::esLineal(c.categoria));
    EXPECT_EQ(r.texto, QString::fromUtf8(c.texto)) << c.entrada << " " << c.origen << "->" << c.destino;
    EXPECT_EQ(r.rojo, c.rojo) << c.entrada;
    EXPECT_EQ(r.sonido, c.sonido) << c.entrada;
    EXPECT_TRUE(r.cambia);
}

} // namespace

TEST_F(ConversionEs, Lineales) {
    // The result is entry * origen / destino: 10 * 1 / 0.3048 = 32,8083989501312. A zero target
    // factor gives "Error" for 5 but "Desbordamiento" for 0, and 1E300 * 1E300 overflows before
    // the division.
    const Caso casos[] = {
        {"1234,5", 1, 1, 2, "1.234,5", false, false},      // same unit: reformatted
        {"1", 0.3048, 1, 2, "0,3048", false, false},
        {"10", 1, 0.3048, 2, "32,8083989501312", false, false},
        {"", 1, 2, 2, "", false, false},                   // cleared entry: nothing, no sound
        {"-", 1, 2, 2, "Error", true, true},
        {",", 1, 2, 2, "Error", true, true},
        {"5", 1, 0, 2, "Error", true, true},               // division by a factor of 0
        {"0", 1, 0, 2, "Desbordamiento", true, true},      // zero divided by zero
        {"1E300", 1E300, 1, 2, "Desbordamiento", true, true},
        {"-0,995", 1, 1, 2, "-0,995", false, false},
        {"3600", 1, 60, 1, "60", false, false},            // Tiempo without the h:m unit
    };
    for (const Caso& c : casos) comprueba(c);
}

TEST_F(ConversionEs, HorasYMinutos) {
    // h:m is turned into seconds: 2:30 is 9000, and 9000 / 60 = 150. A lone number means hours.
    // The minus applies to the hours only, so -1:30 is -3600 + 1800 = -1800, and likewise -5400
    // comes back as -2 h : 30 min. 600000 hours are 2,160,000,000 seconds, above the 32-bit
    // maximum of 2,147,483,647.
    const Caso casos[] = {
        {"2:30", 77, 60, 1, "150", false, false},
        {"2:", 77, 60, 1, "120", false, false},
        {"2", 77, 3600, 1, "2", false, false},
        {"1:90", 77, 1, 1, "9.000", false, false},         // minutes not limited, grouped
        {"-1:30", 77, 1, 1, "-1.800", false, false},
        {":30", 77, 60, 1, "Entrada incorrecta", true, true},
        {"1:30:15", 77, 60, 1, "Entrada incorrecta", true, true},
        {"", 77, 60, 1, "Entrada incorrecta", true, true},
        {"600000:0", 77, 1, 1, "Entrada incorrecta", true, true}, // beyond 32-bit seconds
        {"5400", 1, 77, 1, "1 h : 30 min", false, false},
        {"-5400", 1, 77, 1, "-2 h : 30 min", false, false},
        {"", 1, 77, 1, "Error", true, true},
        {"2:30", 77, 77, 1, "2:30", false, false},         // copied as typed
    };
    for (const Caso& c : casos) comprueba(c);
}

TEST_F(ConversionEs, Temperaturas) {
    // Codes 20 to 22 are Celsius, Fahrenheit and Kelvin; 23 is Réaumur, where 100 °C is 80.
    // Absolute zero itself is accepted on each scale: -218,52 / 0,8 = -273,15 °C, which is 0 K.
    const Caso casos[] = {
        {"100", 20, 21, 16, "212", false, false},
        {"100", 20, 22, 16, "373,15", false, false},
        {"100", 20, 23, 16, "80", false, false},
        {"212", 21, 20, 16, "100", false, false},
        {"-459,67", 21, 22, 16, "0", false, false},
        {"-218,52", 23, 22, 16, "0", false, false},
        {"0", 22, 20, 16, "-273,15", false, false},
        {"80", 23, 21, 16, "212", false, false},
        {"-273,16", 20, 22, 16, "Entrada incorrecta", true, false}, // below absolute zero: no sound
        {"-0,001", 22, 20, 16, "Entrada incorrecta", true, false},
        {"25,50", 20, 20, 16, "25,50", false, false},     // same scale: as typed
        {"", 20, 21, 16, "", false, false},
        {"-", 20, 21, 16, "Error", true, true},
    };
    for (const Caso& c : casos) comprueba(c);
    // A target that is no scale leaves the result box alone.
    EXPECT_FALSE(Convertir(QStringLiteral("5"), 20, 2, 16, false).cambia);
}

TEST_F(ConversionEs, BasesYRomanos) {
    // Here the numbers are the bases themselves, except 17, which stands for Roman numerals.
    // Values stop at 65535, and Roman numerals stop earlier, since 17000 is already refused. Only
    // the usual subtractive pairs are read, so IC is an error. With 21 and 20 the last row gives
    // (100 - 32) * 5 / 9 = 37,7777777777778.
    const Caso casos[] = {
        {"FF", 16, 2, 23, "11111111", false, false},
        {"0042", 10, 10, 23, "0042", false, false},       // same base: copied, leading zeros kept
        {" 101 ", 2, 2, 23, "101", false, false},
        {"12", 2, 10, 23, "Entrada incorrecta", true, true},
        {"MCMXCIV", 17, 10, 23, "1994", false, false},
        {"mcmxciv", 17, 17, 23, "mcmxciv", false, false}, // copied as typed
        {"IC", 17, 10, 23, "Entrada incorrecta", true, true},
        {"1994", 10, 17, 23, "MCMXCIV", false, false},
        {"0", 10, 17, 23, "", false, false},              // zero has no Roman numeral
        {"17000", 10, 17, 23, "Número demasiado grande", true, true},
        {"65536", 10, 2, 23, "Número demasiado grande", true, true},
        {"65535", 10, 2, 23, "1111111111111111", false, false},
        {"", 10, 2, 23, "", false, false},
        {"100", 21, 20, 23, "37,7777777777778", false, false}, // codes 20-23 are scales even here
    };
    for (const Caso& c : casos) comprueba(c);
}
