/*
 * Tests a set of booleans, seven by default, that converts to and from an integer mask where
 * element i weighs 2^i. Masks are written, inverted and resized, then read back both as elements
 * and as a number, so the two views must agree. The last test reaches such a set through the shift
 * type that owns it.
 */
#include "outside/KVAutoGen8.h"
#include "platform/KvError.h"

#include <gtest/gtest.h>

namespace {

TEST(ConjuntoDiasTest, NewSetHoldsSevenFalseElements) {
    const ConjuntoDias d;
    EXPECT_EQ(d.NumElementos(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(d.Elemento(i));
    EXPECT_EQ(d.Mascara(), 0);
    EXPECT_EQ(d.MascaraInversa(), 127);
}

TEST(ConjuntoDiasTest, MaskBitIIsElementI) {
    ConjuntoDias d;
    d.setMascara(1 | 4 | 64); // Monday, Wednesday, Sunday
    const bool esperado[] = {true, false, true, false, false, false, true};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(d.Elemento(i), esperado[i]) << i;
    EXPECT_EQ(d.Mascara(), 1 | 4 | 64);
}

TEST(ConjuntoDiasTest, InvertingADailyPostsMaskGivesTheExcludedWeekdays) {
    ConjuntoDias d;
    d.setMascara(31); // applies Monday to Friday
    // The complement stays within the seven elements: 127 - 31 = 96 = 32 + 64, leaving just
    // elements 5 and 6 true.
    d.Invertir();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(d.Elemento(i)) << i;
    EXPECT_TRUE(d.Elemento(5));
    EXPECT_TRUE(d.Elemento(6));
    EXPECT_EQ(d.Mascara(), 96);
}

TEST(ConjuntoDiasTest, BitsPastTheLastElementAreIgnored) {
    ConjuntoDias d;
    // Bit 7 has no element, so 255 reads back as 127.
    d.setMascara(0xFF);
    EXPECT_EQ(d.Mascara(), 127);
    ConjuntoDias tipos(3);
    tipos.setElemento(2, true);
    EXPECT_EQ(tipos.Mascara(), 4);
    // Growing from 3 to 5 must keep element 2 and add false elements.
    tipos.setNumElementos(5);
    EXPECT_TRUE(tipos.Elemento(2));
    EXPECT_FALSE(tipos.Elemento(4));
}

TEST(ConjuntoDiasTest, AnIndexOutsideTheSetIsError9) {
    ConjuntoDias d;
    // The nearest indices on either side of the valid range 0 to 6.
    for (int i : {-1, 7}) {
        try {
            (void)d.Elemento(i);
            // Reached only if nothing was thrown; being non-fatal, it lets the loop go on to the
            // next index.
            ADD_FAILURE() << i;
        } catch (const KvError& e) {
            EXPECT_EQ(e.numero(), 9);
        }
    }
}

TEST(TipoTurnoGenTest, WeekdaySetExistsFromCreationAndCanBeReplaced) {
    TipoTurnoGen t;
    t.setId(5);
    t.setNum(2);
    t.setAbrev(QStringLiteral("M"));
    t.setNombre(QStringLiteral("Mañana"));
    // The write must reach the set held by t, not a copy, or the next read would give false.
    t.DiasProhib().setElemento(6, true);
    EXPECT_TRUE(t.DiasProhib().Elemento(6));
    ConjuntoDias otro;
    otro.setMascara(1);
    t.setDiasProhib(otro);
    // Exactly 1: element 6 (weight 64), set earlier, must not survive the replacement.
    EXPECT_EQ(t.DiasProhib().Mascara(), 1);
    EXPECT_EQ(t.Id(), 5);
    EXPECT_EQ(t.Num(), 2);
    EXPECT_EQ(t.Abrev(), QStringLiteral("M"));
    EXPECT_EQ(t.Nombre(), QStringLiteral("Mañana"));
}

} // namespace
