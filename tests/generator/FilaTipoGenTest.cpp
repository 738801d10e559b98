/*
 * Checks the text filters of a shift-type row, its weekday mask and the tips for its ranges, on
 * plain values without a window. The filters take the typed text and the last accepted one, and
 * return what the box is to show.
 */
#include "generator/FilaTipoGen.h"

#include <gtest/gtest.h>

namespace {

TEST(FilaTipoGenTest, AbbreviationBoxKeepsThreeLettersDigitsAndEnye) {
    struct Caso {
        const char* tecleado;
        const char* anterior;
        const char* queda;
        bool rechazado;
    };
    // Surrounding spaces are dropped without counting as a refusal.
    const Caso casos[] = {
        {"ab1", "AB", "AB1", false}, {"AB1C", "AB1", "AB1", true}, {"A-", "A", "A", true},
        {"ñ", "", "Ñ", false},       {" m ", "", "M", false},      {"", "M", "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        bool r = false;
        EXPECT_EQ(FiltrosFila::Abreviatura(QString::fromUtf8(c.tecleado), QString::fromUtf8(c.anterior), &r),
                  QString::fromUtf8(c.queda));
        EXPECT_EQ(r, c.rechazado);
    }
}

TEST(FilaTipoGenTest, NumberBoxesTakeThreeDigitsAndFillWhenLeftEmpty) {
    EXPECT_EQ(FiltrosFila::Numero("12a", "12"), "12");
    EXPECT_EQ(FiltrosFila::Numero("1234", "123"), "123");
    EXPECT_EQ(FiltrosFila::Numero("", "12"), "");
    EXPECT_EQ(FiltrosFila::AlSalir("", "1"), "1");
    EXPECT_EQ(FiltrosFila::AlSalir("7", "1"), "7");
}

TEST(FilaTipoGenTest, WeekdayMaskAndRangeTips) {
    FilaTipoGen f;
    f.ponerDias(5);
    EXPECT_EQ(f.chkDias, 5);
    // 200 does not fit in seven weekday bits, which add up to 127 at most, so the mask stays at 5.
    f.ponerDias(200);
    EXPECT_EQ(f.chkDias, 5);
    EXPECT_EQ(FiltrosFila::TextoTramo(1320, 1800), QString::fromUtf8("22:00 a 06:00 (del día siguiente)"));
    // 1440 still belongs to the same day; one minute more becomes 00:01 of the next.
    EXPECT_EQ(FiltrosFila::TextoTramo(1200, 1440), "20:00 a 24:00");
    EXPECT_EQ(FiltrosFila::TextoTramo(1200, 1441), QString::fromUtf8("20:00 a 00:01 (del día siguiente)"));
}

} // namespace
