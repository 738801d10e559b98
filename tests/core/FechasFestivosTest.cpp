/*
 * Checks how rows of the Festivos table become holiday answers. A test inserts rows through
 * glbConexion, calls FestivosAMatriz to load them into glbFestivos and glbFestivosGlb, and then
 * asks the Fechas predicates, which also use the rest days in glbOpciones and two one-date caches.
 * These are globals, so a test rebuilds after changing rows and empties the caches after changing
 * options. The last test stands apart: it passes control names to Varios::DropFestivos and records
 * which method of a fake window is called.
 */
#include "core/FechasFestivos.h"
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/VariosFestivos.h"
#include "core/clsErrores.h"
#include "platform/DiaNumero.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

class FestivosTest : public ::testing::Test {
protected:
    void SetUp() override {
        glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
        empresa.emplace();
        empresa->abrirComoConexion();
        glbOpciones = TipoOpciones(); // rest days Sunday (1) and Saturday (7)
    }
    // The tables and caches outlive the fixture; left filled, they could answer the next test with
    // this one's holidays.
    void TearDown() override {
        empresa.reset();
        glbFestivos.clear();
        for (auto& m : glbFestivosGlb)
            m.clear();
        Fechas::VaciarCachesFestivos();
    }
    // Adds one row but does not touch the loaded tables, so FestivosAMatriz() must follow. A
    // concept of G in either case makes the holiday yearly; a null, empty or other concept keeps
    // it to its one date.
    void festivo(int fecha, const QVariant& concepto) {
        glbConexion.prepare("INSERT INTO Festivos (Fecha, Concepto) VALUES (?, ?)")
            .bindAll(fecha, concepto)
            .exec();
    }
    std::optional<EmpresaPrueba> empresa;
};

TEST_F(FestivosTest, TablesHoldDatedAndYearlyHolidays) {
    festivo(dia(2024, 12, 25), QStringLiteral("Navidad"));
    festivo(dia(2024, 1, 6), QVariant());
    festivo(dia(2024, 3, 19), QString());
    festivo(dia(2003, 5, 1), QStringLiteral("G"));
    festivo(dia(1999, 5, 15), QStringLiteral("g"));
    festivo(dia(2010, 5, 1), QStringLiteral("G")); // the same day twice
    Fechas::FestivosAMatriz();

    // The dated rows come out in date order although 25 December was inserted first, and the G
    // rows stay out of this table.
    EXPECT_EQ(glbFestivos,
              (std::vector<int>{dia(2024, 1, 6), dia(2024, 3, 19), dia(2024, 12, 25)}));
    // Index 4 is May, month minus one. Days follow the full stored date, so 15 (1999) precedes 1
    // (2003) and 1 (2010), and the repeated day is kept.
    EXPECT_EQ(glbFestivosGlb[4], (std::vector<qint16>{15, 1, 1})); // by stored date
    for (int m = 0; m < 12; ++m)
        if (m != 4) {
            EXPECT_TRUE(glbFestivosGlb[std::size_t(m)].empty()) << m;
        }
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

TEST_F(FestivosTest, HolidayAnswers) {
    festivo(dia(2024, 1, 10), QString()); // a Wednesday
    festivo(dia(2024, 3, 19), QStringLiteral("San José"));
    festivo(dia(2003, 5, 1), QStringLiteral("G"));
    festivo(dia(2000, 2, 29), QStringLiteral("G"));
    Fechas::FestivosAMatriz();

    // festivo covers table holidays and weekly rest days, noSemanal just those from the tables,
    // global the yearly ones, and descanso looks at the weekday alone. Day 0 shows that descanso
    // can be true while festivo is false.
    const struct {
        int fecha;
        bool festivo, noSemanal, global, descanso;
        const char* que;
    } casos[] = {
        {dia(2024, 1, 10), true, true, false, false, "dated holiday"},
        {dia(2025, 1, 10), false, false, false, false, "a dated holiday is one date only"},
        {dia(2024, 3, 19), true, true, false, false, "dated holiday with a concept"},
        {dia(2024, 5, 1), true, true, true, false, "yearly holiday, later year"},
        {dia(1990, 5, 1), true, true, true, false, "yearly holiday, earlier year"},
        {dia(2024, 2, 29), true, true, true, false, "29 February of a leap year"},
        {dia(2023, 3, 1), false, false, false, false, "no 29 February in 2023"},
        {dia(2024, 1, 13), true, false, false, true, "Saturday"},
        {dia(2024, 1, 14), true, false, false, true, "Sunday"},
        {dia(2024, 1, 15), false, false, false, false, "Monday"},
        {0, false, false, false, true, "day 0 is a Saturday but never a holiday"},
    };
    for (const auto& c : casos) {
        Fechas::VaciarCachesFestivos();
        EXPECT_EQ(Fechas::EsFestivo(c.fecha), c.festivo) << c.que;
        EXPECT_EQ(Fechas::EsFestivoNoSemanal(c.fecha), c.noSemanal) << c.que;
        EXPECT_EQ(Fechas::FestivoGlb(c.fecha), c.global) << c.que;
        EXPECT_EQ(Fechas::EsDescansoSemanal(c.fecha), c.descanso) << c.que;
    }
}

TEST_F(FestivosTest, WeeklyRestDaysFollowTheOptions) {
    Fechas::FestivosAMatriz(); // no holidays at all
    EXPECT_TRUE(glbFestivos.empty());
    // 1 January 2024 is a Monday, so lunes + i walks the expectation arrays from Monday to Sunday.
    // The options count from Sunday as 1 instead: option 4 is Wednesday, found at index 2.
    const int lunes = dia(2024, 1, 1);
    struct {
        qint16 f1, f2;
        std::array<bool, 7> festivo; // Monday to Sunday
    } casos[] = {
        {1, 7, {false, false, false, false, false, true, true}},
        {0, 0, {false, false, false, false, false, false, false}}, // none
        {2, 0, {true, false, false, false, false, false, false}},  // Monday only
        {0, 4, {false, false, true, false, false, false, false}},  // Wednesday only
    };
    for (const auto& c : casos) {
        glbOpciones.Festivo1 = c.f1;
        glbOpciones.Festivo2 = c.f2;
        // The same seven dates are asked again under new options, and a cached date would still
        // carry the answer of the previous ones.
        Fechas::VaciarCachesFestivos();
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(Fechas::EsFestivo(lunes + i), c.festivo[std::size_t(i)])
                << c.f1 << "/" << c.f2 << " day " << i;
            EXPECT_FALSE(Fechas::EsFestivoNoSemanal(lunes + i));
        }
    }
}

TEST_F(FestivosTest, CachesAnswerRepeatsUntilTheNextRebuild) {
    const int miercoles = dia(2024, 1, 10);
    festivo(miercoles, QString());
    Fechas::FestivosAMatriz();
    EXPECT_TRUE(Fechas::EsFestivo(miercoles));
    EXPECT_EQ(glbCacheFestivo, miercoles);

    // Deleted in the company file: still a holiday until the tables are rebuilt.
    glbConexion.exec("DELETE FROM Festivos");
    EXPECT_TRUE(Fechas::EsFestivo(miercoles));
    Fechas::FestivosAMatriz();
    // The rebuild sets both caches back to 0; if the date stayed, the deleted holiday would still
    // be answered as one.
    EXPECT_EQ(glbCacheFestivo, 0);
    EXPECT_EQ(glbCacheNoFestivo, 0);
    EXPECT_FALSE(Fechas::EsFestivo(miercoles));
    EXPECT_EQ(glbCacheNoFestivo, miercoles);

    // A date-time is compared whole for the caches, but is a holiday by its day.
    festivo(miercoles, QString());
    Fechas::FestivosAMatriz();
    EXPECT_TRUE(Fechas::EsFestivo(miercoles + 0.5));
    EXPECT_EQ(glbCacheFestivo, miercoles + 0.5);
}

TEST_F(FestivosTest, AFailingRebuildIsLoggedShownAndLeavesEmptyTables) {
    festivo(dia(2024, 1, 10), QString());
    // Loads one holiday first, so that the empty table seen later shows the failed rebuild
    // discarding old data.
    Fechas::FestivosAMatriz();
    glbConexion.exec("DROP TABLE Festivos");
    Fechas::FestivosAMatriz();
    EXPECT_TRUE(glbFestivos.empty());
    // Both queries fail: two boxes, each with its help context.
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 2);
    const MensajeSolicitud& m = Respuestas::instancia().mostrados().front();
    EXPECT_TRUE(m.texto.startsWith(QStringLiteral("Error nº ")));
    EXPECT_TRUE(m.texto.contains(
        QStringLiteral("Es posible que no se calculen correctamente los días festivos.")));
    EXPECT_EQ(m.contextoAyuda, 1033);
    EXPECT_TRUE(m.estilo & Msg::HelpButton);
    QFile log(glbErrores.Destination());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Fechas \\ FestivosAMatriz"));
    // Only the weekly rest days are left.
    EXPECT_FALSE(Fechas::EsFestivo(dia(2024, 1, 10)));
    EXPECT_TRUE(Fechas::EsFestivo(dia(2024, 1, 13)));
}

TEST_F(FestivosTest, AGridFillIsAnInMemoryLookup) {
    // A year of holidays, dated and yearly, as a company might have.
    for (int i = 0; i < 300; ++i)
        festivo(dia(2015, 1, 1) + i * 11, QString());
    // Day m of month m, one yearly holiday per month. The dated rows above run from 1 January 2015
    // to 3 January 2024, so the March queried below holds none of them.
    for (int m = 1; m <= 12; ++m)
        festivo(dia(2003, m, m), QStringLiteral("G"));
    Fechas::FestivosAMatriz();
    glbConexion.cerrar(); // no query can answer from here on

    const int inicio = dia(2024, 3, 1);
    QElapsedTimer reloj;
    reloj.start();
    int festivos = 0;
    for (int empleado = 0; empleado < 1000; ++empleado)
        for (int d = 0; d < 31; ++d)
            festivos += Fechas::EsFestivo(inicio + d) ? 1 : 0;
    EXPECT_LT(reloj.elapsed(), 500);
    // Each pass must count the same days. March 2024 has five Saturdays and five Sundays, and the
    // yearly 3 March is one of those Sundays, so a pass gives 10 and the total is 10000.
    EXPECT_EQ(festivos % 1000, 0);
    EXPECT_GT(festivos, 0);
}

// Keeps the calls it receives in order. With fallar set, DropDesdeTV throws after recording, so a
// failing call is still seen in llamadas.
class DiasFestivosFalso : public IDiasFestivos {
public:
    void DropDesdeCalMes() override { llamadas << QStringLiteral("CalMes"); }
    void DropDesdeTV() override {
        llamadas << QStringLiteral("TV");
        if (fallar) throw KvError(5, QStringLiteral("DiasFestivos"), QStringLiteral("falla"));
    }
    void DropDesdeListView() override { llamadas << QStringLiteral("ListView"); }
    QStringList llamadas;
    bool fallar = false;
};

TEST(DropFestivos, ForwardsByControlNameWithoutRegardToCase) {
    glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
    Varios::DropFestivos(QStringLiteral("TV")); // no holidays window: nothing happens
    DiasFestivosFalso ventana;
    ponerDiasFestivos(&ventana);
    for (const char* n : {"TV", "tv", "List1Fest", "list1fest", "CalendarioMes1", "TVx", "TV1",
                          "CalendarioMes", "", "Lista"})
        Varios::DropFestivos(QString::fromLatin1(n));
    // Five of the ten names match. TVx, TV1, CalendarioMes without its 1, the empty name and Lista
    // reach no method, so a partial match is not enough.
    EXPECT_EQ(ventana.llamadas, (QStringList{"TV", "TV", "ListView", "ListView", "CalMes"}));

    ventana.fallar = true; // an error of the window stops here, logged
    EXPECT_NO_THROW(Varios::DropFestivos(QStringLiteral("TV")));
    EXPECT_EQ(glbErrores.ErrorSource(), QStringLiteral("DiasFestivos"));
    // ventana is a local object, so the registered pointer is withdrawn before it is destroyed.
    ponerDiasFestivos(nullptr);
}

} // namespace
