/*
 * Checks stepping a day number by days, months or years, asking for a date, and writing dates and
 * times as Spanish text. The date question takes its replies from the shared Respuestas instance,
 * so they are queued before each call, in the order the dialogue uses them.
 */
#include "EntornoPrueba.h"
#include "DiasPrueba.h"
#include "grids/monthly/DetallesCelda.h"
#include "grids/monthly/NavegacionPeriodo.h"
#include "platform/DiaNumero.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using namespace Horario;

TEST(NavegacionPeriodo, StepsCarryIntoTheNextMonthLikeTheOriginal) {
    struct Caso {
        QDate desde;
        Unidad unidad;
        bool adelante;
        QDate esperado;
    };
    // A day the target month lacks spills over instead of being cut to the month's end: 31 January
    // 2023 plus a month is 31 February, three days past the 28th, hence 3 March.
    const Caso casos[] = {
        {{2023, 1, 31}, Unidad::Meses, true, {2023, 3, 3}},
        {{2024, 1, 31}, Unidad::Meses, true, {2024, 3, 2}},
        {{2023, 3, 31}, Unidad::Meses, false, {2023, 3, 3}},
        {{2024, 3, 31}, Unidad::Meses, false, {2024, 3, 2}},
        {{2024, 1, 15}, Unidad::Meses, false, {2023, 12, 15}},
        {{2023, 12, 15}, Unidad::Meses, true, {2024, 1, 15}},
        {{2024, 2, 29}, Unidad::Anyos, true, {2025, 3, 1}},
        {{2024, 2, 29}, Unidad::Anyos, false, {2023, 3, 1}},
        {{2023, 12, 31}, Unidad::Dias, true, {2024, 1, 1}},
        {{2024, 3, 1}, Unidad::Dias, false, {2024, 2, 29}},
    };
    for (const Caso& c : casos) {
        const auto r = paso(DiaNumero::deFecha(c.desde), c.unidad, c.adelante);
        ASSERT_TRUE(r) << c.desde.toString().toStdString();
        EXPECT_EQ(DiaNumero::aFecha(*r), c.esperado) << c.desde.toString(Qt::ISODate).toStdString();
    }
    // Leaving the range gives no value: past 31 December 9999, or back from year 100 to 99.
    EXPECT_FALSE(paso(dia(9999, 12, 31), Unidad::Dias, true));
    EXPECT_FALSE(paso(dia(100, 1, 5), Unidad::Anyos, false));
}

TEST(NavegacionPeriodo, DateQuestionRetriesUntilADateOrCancel) {
    auto& r = Respuestas::instancia();
    r.limpiar();
    // The bad text uses up the Retry, then 5/3/2024 is read day first, as 5 March.
    r.encolarEntrada(QStringLiteral("no es fecha"));
    r.encolar(Msg::Retry);
    r.encolarEntrada(QStringLiteral("5/3/2024"));
    EXPECT_EQ(pedirFecha(), std::optional<int>(dia(2024, 3, 5)));
    EXPECT_TRUE(r.contiene(QStringLiteral("Fecha no válida")));

    // Typed dates don't spill over as steps do: 31/02/2024 is refused.
    r.limpiar();
    r.encolarEntrada(QStringLiteral("31/02/2024"));
    r.encolar(Msg::Cancel);
    EXPECT_FALSE(pedirFecha());
    r.limpiar();
    r.encolarEntrada(std::nullopt); // cancelled
    EXPECT_FALSE(pedirFecha());
    r.encolarEntrada(QStringLiteral("   "));
    EXPECT_FALSE(pedirFecha());
}

TEST(NavegacionPeriodo, MonthNamesAndTheLongDate) {
    EXPECT_EQ(mesCorto(dia(2026, 1, 5)), QStringLiteral("ene"));
    EXPECT_EQ(mesCorto(dia(2026, 12, 5)), QStringLiteral("dic"));
    EXPECT_EQ(textoDiaLargo(dia(2026, 1, 5)), QStringLiteral("lunes, 05-ene-2026"));
    EXPECT_EQ(textoDiaLargo(dia(2024, 1, 10)), QStringLiteral("miércoles, 10-ene-2024"));
    // Times are minutes from midnight, so 1320 / 60 gives 22:00; the flag chooses how 0 reads.
    EXPECT_EQ(horaCorta(0, true), QStringLiteral("24:00"));
    EXPECT_EQ(horaCorta(0, false), QStringLiteral("00:00"));
    EXPECT_EQ(horaCorta(1320, true), QStringLiteral("22:00"));
}

} // namespace
