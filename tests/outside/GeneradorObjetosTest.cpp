/*
 * Checks the data objects that a schedule generator is set up with, and generates no schedule. The
 * first tests cover the generator's own settings, their defaults and their change signals. The
 * rest cover what it holds: collections of shift types, employees, periods and the time ranges of
 * a type. Times are minutes from midnight of the day a shift starts, so anything above 1440 falls
 * on the next day.
 */
#include "InstanciasGen.h"

#include "platform/KvError.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(GeneradorObjetosTest, ANewGeneratorHoldsTheWizardDefaults) {
    const GeneradorTurnos gen;
    EXPECT_EQ(gen.TipoGen(), 0);
    EXPECT_EQ(gen.Offset(), 1);
    EXPECT_EQ(gen.OmitFest(), 0);
    EXPECT_EQ(gen.ModoVacs(), 1);
    EXPECT_EQ(gen.Recuperar(), 1);
    EXPECT_EQ(gen.RotarTiposTurno(), 0);
    EXPECT_EQ(gen.FinDeSaltar(), 0);
    EXPECT_EQ(gen.FinDeNum(), 1);
    EXPECT_EQ(gen.FinDeTot(), 4);
    EXPECT_EQ(gen.FestivosSemanales().NumElementos(), 7);
    EXPECT_EQ(gen.FestivosSemanales().Mascara(), 0);
    EXPECT_EQ(gen.Empleados().Count(), 0);
    // Asserted, since the next line goes through the pointer: a new generator must already own an
    // empty collection.
    ASSERT_TRUE(gen.TiposTurno());
    EXPECT_EQ(gen.TiposTurno()->Count(), 0);
}

TEST(GeneradorObjetosTest, ASettingNotifiesOnlyWhenItsValueChanges) {
    GeneradorTurnos gen;
    QSignalSpy offset(&gen, &GeneradorTurnos::CambiadoOffset);
    QSignalSpy findes(&gen, &GeneradorTurnos::CambiadoModoFinesDe);
    QSignalSpy tipo(&gen, &GeneradorTurnos::CambiadoTipoGen);
    gen.setOffset(1); // the value it has
    EXPECT_EQ(offset.count(), 0);
    // Two equal calls give one signal: the first changes 1 to 3, the second finds 3 already there.
    gen.setOffset(3);
    gen.setOffset(3);
    EXPECT_EQ(offset.count(), 1);
    EXPECT_EQ(gen.Offset(), 3);
    // The three weekend settings share one signal. They start at 0, 1 and 4, so each call here is
    // a change and the count reaches 3.
    gen.setFinDeSaltar(2);
    gen.setFinDeNum(2);
    gen.setFinDeTot(5);
    EXPECT_EQ(findes.count(), 3);
    gen.setTipoGen(2);
    EXPECT_EQ(tipo.count(), 1);
    EXPECT_EQ(gen.TipoGen(), 2);
}

TEST(GeneradorObjetosTest, EachSettingHasItsOwnNotification) {
    GeneradorTurnos gen;
    QSignalSpy omit(&gen, &GeneradorTurnos::cambiadoOmitFest);
    QSignalSpy vacs(&gen, &GeneradorTurnos::CambiadoModoVacs);
    QSignalSpy rec(&gen, &GeneradorTurnos::CambiadoModoRecuperar);
    QSignalSpy rot(&gen, &GeneradorTurnos::CambiadoRotarTipos);
    // The default is 0, so -1 counts as a change, and it is stored as given rather than raised to
    // 0.
    gen.setOmitFest(-1); // a list with nothing chosen
    gen.setModoVacs(2);
    gen.setRecuperar(0);
    gen.setRotarTiposTurno(5);
    EXPECT_EQ(omit.count(), 1);
    EXPECT_EQ(vacs.count(), 1);
    EXPECT_EQ(rec.count(), 1);
    EXPECT_EQ(rot.count(), 1);
    EXPECT_EQ(gen.OmitFest(), -1);
}

TEST(GeneradorObjetosTest, CollectionsKeepTheAddOrderAndCountFromOne) {
    // crearTipos keys each type by its position as text, so the key "2" and position 2 both lead
    // to the afternoon type.
    auto tipos = instancias::crearTipos({instancias::manyana(), instancias::tarde(), instancias::noche()});
    EXPECT_EQ(tipos->Count(), 3);
    EXPECT_EQ(tipos->Item(1).Abrev(), QStringLiteral("M"));
    EXPECT_EQ(tipos->Item(3).Abrev(), QStringLiteral("N"));
    EXPECT_EQ(tipos->Item(QStringLiteral("2")).Abrev(), QStringLiteral("T"));
    try {
        tipos->Item(0);
        // Reached only if Item(0) does not throw. The try block, unlike EXPECT_THROW, also lets
        // the error number be checked.
        FAIL() << "position 0 was accepted";
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), 9);
    }
    EXPECT_THROW(tipos->Item(4), KvError);
    // The generator keeps the caller's collection itself.
    GeneradorTurnos gen;
    gen.setTiposTurno(tipos);
    // Comparing addresses proves that it is the same object, so a later change made through tipos
    // is seen by the generator too.
    EXPECT_EQ(gen.TiposTurno().get(), tipos.get());
}

TEST(GeneradorObjetosTest, ANewEmployeeForbidsNothing) {
    const EmpleadoGen e;
    EXPECT_FALSE(e.ProhibFest());
    EXPECT_EQ(e.DiasProhib().Mascara(), 0);
    // The list of forbidden types starts with no elements, which is why instancias::crear sizes it
    // to the number of types before a test sets one.
    EXPECT_EQ(e.TiposProhib().NumElementos(), 0);
    EXPECT_EQ(e.TramosVacs().Count(), 0);
    EXPECT_FALSE(e.FechaAntig().isValid());
    EXPECT_FALSE(e.Cese().isValid());
}

TEST(GeneradorObjetosTest, PeriodCountsBothEndDays) {
    PeriodoGen p(QDate(2024, 1, 1), QDate(2024, 1, 31));
    // Days apart plus one: 1 to 31 January is 30 + 1 = 31, and a single day is 1. An end one day
    // before the start gives 0, an empty period.
    EXPECT_EQ(p.NumDias(), 31);
    p.setFechaFin(QDate(2024, 1, 1));
    EXPECT_EQ(p.NumDias(), 1);
    p.setFechaFin(QDate(2023, 12, 31));
    EXPECT_EQ(p.NumDias(), 0);
}

struct CasoTramo {
    int inicio;
    int fin;
    const char* horaInicio;
    const char* horaFin;
};

class TramoGenTest : public ::testing::TestWithParam<CasoTramo> {};

TEST_P(TramoGenTest, HoursAreWallClockTimes) {
    const CasoTramo c = GetParam();
    const TramoGen t(c.inicio, c.fin);
    EXPECT_EQ(t.HoraInicio(), QString::fromLatin1(c.horaInicio));
    EXPECT_EQ(t.HoraFin(), QString::fromLatin1(c.horaFin));
}

// An end past midnight has 1440 taken off: 1800 becomes 360, "06:00". Exactly 1440 stays "24:00",
// so a range ending at midnight does not read as ending when the day begins. A full 24 hours, 1380
// to 2820, shows the same hour at both ends.
INSTANTIATE_TEST_SUITE_P(Casos, TramoGenTest,
                         ::testing::Values(CasoTramo{480, 900, "08:00", "15:00"},
                                           CasoTramo{1320, 1800, "22:00", "06:00"},
                                           CasoTramo{1200, 1440, "20:00", "24:00"},
                                           CasoTramo{0, 65, "00:00", "01:05"},
                                           CasoTramo{1380, 2820, "23:00", "23:00"}));

TEST(GeneradorObjetosTest, ATypeCountsItsMinutesNightAndNextDay) {
    TipoTurnoGen n;
    n.AddTramo(1320, 1860); // 22:00 to 07:00
    // A type is Especial when a range runs past midnight. Here 1860 - 1320 = 540 minutes in all,
    // of which 1860 - 1440 = 420 are on the next day.
    EXPECT_TRUE(n.Especial());
    EXPECT_EQ(n.MinutosTotales(), 540);
    EXPECT_EQ(n.MinutosDiaSig(), 420);
    // Night 22:00 to 06:00.
    EXPECT_EQ(n.MinutosNocturnos(1320, 360), 480);
    // Only the part of the night after midnight counts here: 00:00 to 06:00 is 360 of the 480
    // night minutes.
    EXPECT_EQ(n.MinutosNocturnosDiaSig(1320, 360), 360);

    TipoTurnoGen partido;
    partido.AddTramo(480, 780);
    partido.AddTramo(1020, 1440);
    // Ending exactly at 1440 does not pass midnight, so there are no next-day minutes. The total
    // adds both ranges, 300 + 420 = 720, and the night takes only 1320 to 1440.
    EXPECT_FALSE(partido.Especial());
    EXPECT_EQ(partido.MinutosTotales(), 720);
    EXPECT_EQ(partido.MinutosDiaSig(), 0);
    EXPECT_EQ(partido.MinutosNocturnos(1320, 0), 120); // 0 as the end is midnight
    EXPECT_EQ(partido.MinutosNocturnosDiaSig(1320, 360), 0);
    EXPECT_EQ(partido.Tramos().Count(), 2);
    EXPECT_EQ(partido.Tramos().Item(2).HoraFin(), QStringLiteral("24:00"));
}

} // namespace
