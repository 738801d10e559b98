/*
 * Checks that typed dates are read to day numbers and written back. One test walks the table of
 * cases, while the others compare day numbers with their short and medium texts in both
 * directions. Reading gives an optional, in which an empty result means a refused text and 0 is a
 * real day.
 */
#include "core/FechasTexto.h"
#include "DiasPrueba.h"
#include "EntornoPrueba.h"
#include "platform/DiaNumero.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* texto;
    int anyo, mes, d; // 0: refused
};

// Two-digit years fall in 1930 to 2029, so 30 is 1930 and 29 is 2029. Case, outer spaces and a
// wrong accent do not matter, but a year must be given, a month name must be complete or a known
// abbreviation, and nothing may follow the date.
const Caso Casos[] = {
    {"5 de marzo de 2024", 2024, 3, 5},
    {"5 de marzo del 2024", 2024, 3, 5},
    {"  5 DE MARZO DE 2024 ", 2024, 3, 5},
    {"05/03/2024", 2024, 3, 5},
    {"5.3.2024", 2024, 3, 5},
    {"5-3-2024", 2024, 3, 5},
    {"5-mar-2024", 2024, 3, 5},
    {"5 mar. 2024", 2024, 3, 5},
    {"5-MAR-24", 2024, 3, 5},
    {"5/3/24", 2024, 3, 5},
    {"1/1/30", 1930, 1, 1},
    {"31/12/29", 2029, 12, 31},
    {"2024-03-05", 2024, 3, 5},
    {"1 de setiembre de 2023", 2023, 9, 1},
    {"1 set 2023", 2023, 9, 1},
    {"1 sep 2023", 2023, 9, 1},
    {"7 Ágosto 1999", 1999, 8, 7},          // an accent typed by mistake
    {"29/02/2024", 2024, 2, 29},
    {"5th of March 2024", 2024, 3, 5},
    {"1 Jan 2024", 2024, 1, 1},
    {"05-dic-23", 2023, 12, 5},
    {"31 de diciembre de 1899", 1899, 12, 31},
    // refused
    {"29/02/2023", 0, 0, 0},
    {"31 de febrero de 2024", 0, 0, 0},
    {"5/13/2024", 0, 0, 0},
    {"0/3/2024", 0, 0, 0},
    {"5 de marzo", 0, 0, 0},
    {"5/3", 0, 0, 0},
    {"5/3/202", 0, 0, 0},
    {"5 de marzoo de 2024", 0, 0, 0},
    {"5 ma 2024", 0, 0, 0},
    {"5 de de 2024", 0, 0, 0},
    {"5thx March 2024", 0, 0, 0},
    {"marzo 5 2024", 0, 0, 0},
    {"5/3/2024 10:00", 0, 0, 0},
    {"ayer", 0, 0, 0},
    {"", 0, 0, 0},
    {"   ", 0, 0, 0},
};

} // namespace

TEST(FechasTexto, ReadsTheSpanishFormsAndRefusesImpossibleDates) {
    for (const Caso& c : Casos) {
        const auto r = Fechas::LeerFechaTecleada(QString::fromUtf8(c.texto));
        if (c.anyo == 0) {
            EXPECT_FALSE(r.has_value()) << c.texto << " gave " << r.value_or(-1);
        } else {
            ASSERT_TRUE(r.has_value()) << c.texto;
            EXPECT_EQ(*r, dia(c.anyo, c.mes, c.d)) << c.texto;
        }
    }
}

TEST(FechasTexto, DayNumbersAndTheirTextGoBothWays) {
    EXPECT_EQ(Fechas::LeerFechaTecleada(QStringLiteral("1/1/2024")), 45292);
    // Day 0 is a valid date, so callers must test has_value() and not compare with 0.
    EXPECT_EQ(Fechas::LeerFechaTecleada(QStringLiteral("30/12/1899")), 0);
    EXPECT_EQ(Fechas::TextoFecha(45292), QStringLiteral("01/01/2024"));
    EXPECT_EQ(Fechas::TextoFecha(std::nullopt), QString());
    // Includes day 0, the leap day 45351 (45292 + 59, 29 February 2024) and 2958465, 31 December
    // 9999.
    for (int d : {0, 1, 36526, 45351, 2958465})
        EXPECT_EQ(Fechas::LeerFechaTecleada(Fechas::TextoFecha(d)), d);
}

// The medium form ("15-mar-17") reads back as the same day within 1930-2029,
// every month's abbreviation included ("sept").
TEST(FechasTexto, TheMediumFormReadsBackWithinItsCentury) {
    EXPECT_EQ(Fechas::TextoFechaMedia(std::nullopt), QString());
    EXPECT_EQ(Fechas::TextoFechaMedia(Fechas::LeerFechaTecleada(QStringLiteral("15/3/2017"))),
              QStringLiteral("15-mar-17"));
    for (int mes = 1; mes <= 12; ++mes)
        for (int anyo : {1930, 1999, 2000, 2029}) {
            // Day 15 cannot be taken for a month, and the four years include both ends of the
            // two-digit range.
            const auto d = Fechas::LeerFechaTecleada(QStringLiteral("15/%1/%2").arg(mes).arg(anyo));
            ASSERT_TRUE(d.has_value());
            EXPECT_EQ(Fechas::LeerFechaTecleada(Fechas::TextoFechaMedia(d)), d)
                << Fechas::TextoFechaMedia(d).toStdString();
        }
}
