/*
 * Pins the limits of base conversion and of Roman numerals, mostly through tables of input and
 * expected result. Refusal has no error channel: a conversion that can't be done gives an empty
 * text, and a Roman text that can't be read gives 0. A final loop passes numbers through the
 * writer and the reader to show that they agree.
 */
#include "EntornoAbx.h"
#include "ImprimeQString.h"
#include "calculator/Numeros.h"

#include <gtest/gtest.h>

using namespace abx;

TEST(Numeros, CambiaBase) {
    struct Caso {
        const char* texto;
        int origen, destino;
        const char* esperado;
    };
    // The limits depend on the direction. Decimal 2147483647 converts to octal but 2147483648 does
    // not, though it passes when both bases are 10, and hexadecimal 80000000 may still become
    // decimal 2147483648. Decimal input stops below 15 digits, while the row of ones in base 2 is
    // far longer and gives 2^46 - 1.
    const Caso casos[] = {
        {"FF", 16, 2, "11111111"},
        {"ff", 16, 10, "255"},
        {"ff", 16, 16, "ff"},          // same base: as typed
        {"0", 16, 2, "0"},
        {"12", 2, 10, ""},             // 2 is no digit of base 2
        {"  101 ", 2, 2, "101"},
        {"0042", 10, 10, "0042"},
        {"5", 1, 10, ""},
        {"5", 10, 37, ""},
        {"", 10, 2, ""},
        {"   ", 10, 2, ""},
        {"1 0", 10, 2, ""},
        {"-5", 10, 2, ""},
        {"1.5", 10, 2, ""},
        {"000000000000001", 10, 2, ""}, // 15 digits, even with leading zeros
        {"99999999999999", 10, 10, "99999999999999"},
        {"2147483647", 10, 8, "17777777777"},
        {"2147483647", 10, 16, ""},    // the first power 16^8 is too large
        {"2147483648", 10, 8, ""},
        {"2147483648", 10, 10, "2147483648"},
        {"80000000", 16, 10, "2147483648"},
        {"65535", 10, 2, "1111111111111111"},
        {"65536", 10, 2, "10000000000000000"},
        {"255", 10, 16, "FF"},
        {"35", 10, 36, "Z"},
        {"ZZZZZZZZ", 36, 10, "2821109907455"},
        {"ZZZZZZZZZ", 36, 10, ""},
        {"1111111111111111111111111111111111111111111111", 2, 10, "70368744177663"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Numeros::CambiaBase(QString::fromLatin1(c.texto), c.origen, c.destino), QString::fromLatin1(c.esperado))
            << c.texto << " " << c.origen << "->" << c.destino;
}

TEST(Numeros, Romanos) {
    const std::pair<int, const char*> escritos[] = {{1994, "MCMXCIV"}, {3888, "MMMDCCCLXXXVIII"}, {4000, "MMMM"},
                                                    {4, "IV"},          {9, "IX"},               {0, ""},
                                                    {-5, ""},           {49, "XLIX"}};
    for (const auto& [n, t] : escritos) EXPECT_EQ(Numeros::ARomano(n), QString::fromLatin1(t)) << n;

    // The reader takes more forms than the writer makes: "IIII" is read as 4, which is written
    // "IV". A forbidden pair such as "IC" makes the whole text 0.
    const std::pair<const char*, int> leidos[] = {{"MCMXCIV", 1994}, {"mcmxciv", 1994}, {"IIII", 4}, {"VX", 15},
                                                  {"IIX", 10},       {"IC", 0},         {"XM", 0},   {"DM", 0},
                                                  {"VL", 0},         {"LC", 0},         {"", 0},     {"X I", 0},
                                                  {"XA", 0},         {"CD", 400},       {"XL", 40}};
    for (const auto& [t, n] : leidos) EXPECT_EQ(Numeros::DeRomano(QString::fromLatin1(t)), n) << t;
    // Sums stop at the 16-bit limit; the reading goes on.
    EXPECT_EQ(Numeros::DeRomano(QString(40, QLatin1Char('M'))), 32000);
    // 32 Ms make 32000; a 33rd would pass 32767, so it and the 34th add nothing.
    EXPECT_EQ(Numeros::DeRomano(QString(33, QLatin1Char('M')) + QStringLiteral("M")), 32000);
    for (int n = 1; n < 4000; n += 7) EXPECT_EQ(Numeros::DeRomano(Numeros::ARomano(n)), n);
}
