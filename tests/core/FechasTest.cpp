/*
 * Exercises date and minute helpers on day numbers, doubles whose whole part is the day and whose
 * fraction is the time. SetUp fixes what the results depend on: the default QLocale, the rounding
 * step, the night window and the error log. Failures are checked both by the returned value or
 * KvError and by the number of entries in that log. The night cache is emptied where a fresh
 * calculation is wanted.
 */
#include "core/Fechas.h"
#include "DiasPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/UtilidadesFechas.h"
#include "core/clsErrores.h"
#include "platform/DiaNumero.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

class FechasTest : public ::testing::Test {
protected:
    // Spanish defaults give decimal commas and day-first dates. The night window runs from minute
    // 1260 (21:00) to 360 (06:00), and the cached range is dropped because it may come from an
    // earlier test.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        log = EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log");
        glbErrores.setDestination(log);
        glbRedondeoMin = 5;
        glbNocheInicio = 1260;
        glbNocheFin = 360;
        Utilidades::VaciarCacheNocturnos();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    // Counts entries over the whole file, so expected figures add up within a test. A log that
    // cannot be opened counts as 0.
    int entradasLog() const {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return int(f.readAll().count("ErrorNumber = "));
    }
    QString log;
};

TEST_F(FechasTest, WeekMonthAndYearBoundaries) {
    const int lunes = dia(2024, 1, 15), domingo = dia(2024, 1, 21);
    EXPECT_EQ(Fechas::AnteriorLunes(lunes), lunes);
    EXPECT_EQ(Fechas::AnteriorLunes(domingo), lunes);
    EXPECT_EQ(Fechas::SiguienteLunes(lunes), lunes + 7);
    EXPECT_EQ(Fechas::SiguienteLunes(domingo), domingo + 1);
    EXPECT_DOUBLE_EQ(Fechas::AnteriorLunes(domingo + 0.75), lunes + 0.75); // keeps the time
    EXPECT_DOUBLE_EQ(Fechas::SiguienteLunes(lunes + 0.25), lunes + 7.25);
    // Negative day numbers work too: five days before Saturday 30 December 1899 is Monday 25
    // December.
    EXPECT_EQ(Fechas::AnteriorLunes(0), -5); // day 0 was a Saturday
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Fechas::DiaSemanaLunes(lunes + i), i + 1);

    // Unlike the Monday functions, this drops the time: the .5 of noon does not survive.
    EXPECT_EQ(Fechas::InicioMes(dia(2024, 2, 29) + 0.5), dia(2024, 2, 1));
    EXPECT_EQ(Fechas::InicioProxMes(dia(2023, 12, 15)), dia(2024, 1, 1));
    EXPECT_EQ(Fechas::InicioProxMes(dia(2024, 1, 31)), dia(2024, 2, 1));
    EXPECT_EQ(Fechas::InicioAnyo(dia(2024, 7, 4)), dia(2024, 1, 1));
    EXPECT_EQ(Fechas::InicioProxAnyo(dia(2024, 12, 31)), dia(2025, 1, 1));
    EXPECT_EQ(Fechas::InicioAnyo(45292), 45292);

    EXPECT_EQ(Fechas::DiasMes(dia(2024, 2, 10)), 29);
    EXPECT_EQ(Fechas::DiasMes(dia(2023, 2, 10)), 28);
    EXPECT_EQ(Fechas::DiasMes(dia(2023, 4, 30)), 30);
    EXPECT_EQ(Fechas::DiasMes(dia(2023, 12, 1)), 31);
    EXPECT_EQ(Fechas::DiasMes(1e12), 0); // out of range: logged, 0
    EXPECT_EQ(entradasLog(), 1);
    // 1900 and 2100 divide by 100 but not by 400, so they are common years; 2000 is a leap year.
    for (const auto& [anyo, bisiesto] :
         {std::pair{2000, true}, {1900, false}, {2023, false}, {2024, true}, {2100, false}})
        EXPECT_EQ(Fechas::EsBisiesto(anyo), bisiesto) << anyo;

    EXPECT_THROW(Fechas::InicioMes(1e12), KvError); // logged and raised again
    EXPECT_EQ(entradasLog(), 2);
}

TEST_F(FechasTest, MonthNamesTwoDigitsAndYears) {
    // Full names match in either case, while surrounding spaces and abbreviations give 0.
    EXPECT_EQ(Fechas::MesInverso(QStringLiteral("enero")), 1);
    EXPECT_EQ(Fechas::MesInverso(QStringLiteral("Septiembre")), 9);
    EXPECT_EQ(Fechas::MesInverso(QStringLiteral("DICIEMBRE")), 12);
    EXPECT_EQ(Fechas::MesInverso(QStringLiteral(" mayo")), 0);
    EXPECT_EQ(Fechas::MesInverso(QStringLiteral("mayo ")), 0);
    EXPECT_EQ(Fechas::MesInverso(QStringLiteral("sep")), 0);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(Fechas::MesInverso(Fechas::NombreMes(m)), m);
    EXPECT_EQ(Fechas::NombreMes(9), QStringLiteral("septiembre"));
    EXPECT_EQ(Fechas::NombreMes(0), QString());
    EXPECT_EQ(Fechas::NombreMes(13), QString());

    EXPECT_EQ(Fechas::Mes2Digit(0), QStringLiteral("00"));
    EXPECT_EQ(Fechas::Mes2Digit(9), QStringLiteral("09"));
    EXPECT_EQ(Fechas::Mes2Digit(10), QStringLiteral("10"));
    EXPECT_EQ(Fechas::Mes2Digit(2024), QStringLiteral("2024"));

    // CheckAnyo trims the caller's string in place, so queda holds the text expected after the
    // call. Four digits are accepted after trimming; 02024 fails for its length although its value
    // is 2024.
    const struct {
        const char* texto;
        const char* queda;
        bool ok;
    } anyos[] = {{"  2024 ", "2024", true}, {"24", "24", false},       {"20a4", "20a4", false},
                 {"2024,", "2024,", false}, {"02024", "02024", false}, {"", "", false}};
    for (const auto& c : anyos) {
        QString t = QString::fromLatin1(c.texto);
        EXPECT_EQ(Fechas::CheckAnyo(t), c.ok) << c.texto;
        EXPECT_EQ(t, QString::fromLatin1(c.queda)) << c.texto;
    }
}

TEST_F(FechasTest, RoundingToTheCompanyStep) {
    // Rounding goes toward zero to a multiple of the step: 52 gives 3 x 15 = 45, and -20 gives -15
    // rather than -30.
    glbRedondeoMin = 15;
    for (const auto& [m, r] :
         {std::pair{52, 45}, {45, 45}, {-7, 0}, {-20, -15}, {0, 0}, {1439, 1425}})
        EXPECT_EQ(Fechas::Redondeo(m), r) << m;
    glbRedondeoMin = 5;
    EXPECT_EQ(Fechas::Redondeo(52), 50);

    // A step of 0 never divides: it is a clear division error, logged and raised.
    glbRedondeoMin = 0;
    try {
        Fechas::Redondeo(52);
        FAIL() << "a step of 0 must fail";
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), 11);
    }
    EXPECT_EQ(entradasLog(), 1);
}

TEST_F(FechasTest, MinuteFormatsTable) {
    // Columns: 90, 5, 1440 and 10080 minutes.
    const char* const tabla[12][4] = {
        {"01:30", "00:05", "24:00", "168:00"},
        {"01:30h", "00:05h", "24:00h", "168:00h"},
        {"01:30 h", "00:05 h", "24:00 h", "168:00 h"},
        {"01:30hs", "00:05hs", "24:00hs", "168:00hs"},
        {"01:30 hs", "00:05 hs", "24:00 hs", "168:00 hs"},
        {"01h:30m", "00h:05m", "24h:00m", "168h:00m"},
        {"01 h:30 m", "00 h:05 m", "24 h:00 m", "168 h:00 m"},
        {"01hs:30min", "00hs:05min", "24hs:00min", "168hs:00min"},
        {"01 hs:30 min", "00 hs:05 min", "24 hs:00 min", "168 hs:00 min"},
        {"1,5", "0,08", "24", "168"},
        {"1,5 h", "0,08 h", "24 h", "168 h"},
        {"1,5 hs", "0,08 hs", "24 hs", "168 hs"},
    };
    const int minutos[4] = {90, 5, 1440, 10080};
    // The row index is the format number. Formats 0 to 8 let the hours run past 24 (10080 / 60 =
    // 168), and 9 to 11 write decimal hours without trailing zeros, so 90 minutes is 1,5 and 1440
    // is 24.
    for (int f = 0; f < 12; ++f)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Fechas::FormateaMinutos(minutos[i], f), QString::fromUtf8(tabla[f][i]))
                << "format " << f << ", " << minutos[i] << " minutes";

    // Decimal hours round to two places: 100 / 60 = 1.666 gives 1,67 and 7 / 60 = 0.1166 gives
    // 0,12.
    for (const auto& [m, d] : {std::pair{100, "1,67"},
                               {7, "0,12"},
                               {1, "0,02"},
                               {0, "0"},
                               {-90, "-1,5"},
                               {30, "0,5"},
                               {6, "0,1"}})
        EXPECT_EQ(Fechas::FormateaMinutos(m, 9), QString::fromLatin1(d)) << m;
    EXPECT_EQ(Fechas::FormateaMinutos(-90, 0), QStringLiteral("-01:30"));
    EXPECT_EQ(Fechas::FormateaMinutos(0, 0), QStringLiteral("00:00"));
    EXPECT_EQ(Fechas::FormateaMinutos(90, 12), QString());
    EXPECT_EQ(Fechas::FormateaMinutos(90, -1), QString());

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Fechas::FormateaMinutos(100, 10), QStringLiteral("1.67 h"));
}

TEST_F(FechasTest, DecimalHoursFromTimeText) {
    // Two decimals are kept even when zero. A single minute digit means units: 7:5 is 5 / 60 =
    // 0.083, hence 7,08 and not 7,50.
    for (const auto& [t, d] : {std::pair{"7:30", "7,50"},
                               {"0:05", "0,08"},
                               {"7:5", "7,08"},
                               {"12:59", "12,98"},
                               {"07:45", "7,75"},
                               {"0:00", "0,00"},
                               {"100:01", "100,02"}})
        EXPECT_EQ(Fechas::Time2Dec(QString::fromLatin1(t)), QString::fromLatin1(d)) << t;
    EXPECT_EQ(entradasLog(), 0);

    // The expected count grows by one per bad text, so one that logged twice or not at all would
    // fail. 40000:00 has to stay last, since the overflow number is read after the loop.
    int entradas = 0;
    for (const char* malo : {"730", "7:60", "7:99", "a:30", ":30", "7:", "40000:00"}) {
        EXPECT_EQ(Fechas::Time2Dec(QString::fromLatin1(malo)), QString()) << malo;
        EXPECT_EQ(entradasLog(), ++entradas) << malo; // one log entry each
    }
    EXPECT_EQ(glbErrores.ErrorNumber(), 6); // 40000 hours do not fit: overflow
    Fechas::Time2Dec(QStringLiteral("7:60"));
    EXPECT_EQ(glbErrores.ErrorDescription(),
              QStringLiteral("No coinciden los tipos. Más de 59 minutos"));
    Fechas::Time2Dec(QStringLiteral("730"));
    EXPECT_EQ(glbErrores.ErrorDescription(),
              QStringLiteral("No coinciden los tipos. No hay dos puntos"));
    EXPECT_EQ(glbErrores.ErrorNumber(), 13);
}

TEST_F(FechasTest, ICalendarText) {
    const double hora = (8 * 3600 + 5 * 60 + 9) / 86400.0;
    EXPECT_EQ(Fechas::FormateaICal(dia(2023, 3, 5), hora), QStringLiteral("20230305T080509"));
    // The day is taken from the first argument and the time from the second: .9 and 45000 are both
    // ignored.
    EXPECT_EQ(Fechas::FormateaICal(dia(2024, 12, 31) + 0.9, 45000 + 0.5),
              QStringLiteral("20241231T120000"));
    EXPECT_EQ(Fechas::FormateaICal(dia(2024, 1, 1), 0), QStringLiteral("20240101T000000"));
}

TEST_F(FechasTest, TypedDatesAreCleanedForReading) {
    // The words de and del between the parts become slashes, and the month keeps its typed case.
    // Text like 5/3/2003 must come through untouched.
    const struct {
        const char* texto;
        const char* limpio;
    } casos[] = {
        {"5 de mayo del 2003", "5/mayo/2003"},
        {"5 De Mayo De 2003", "5/Mayo/2003"},
        {"5/3/2003", "5/3/2003"}, // already a date, not a number
        {"5,3", "5/3"},           // a date and a number
        {"12:30", "12:30"},       // a time, not a number
        {"hola", "hola"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Fechas::FormateaFecha(QString::fromUtf8(c.texto)), QString::fromUtf8(c.limpio))
            << c.texto;

    const int anyo = QDate::currentDate().year();
    // LeerFecha refuses the long form with de; FormateaFecha has to turn it into 5/mayo/2003
    // first. A missing year means the current one, a time adds its fraction (12:00 is 0.5), and an
    // impossible day gives nullopt.
    const struct {
        const char* texto;
        std::optional<double> fecha;
    } lecturas[] = {
        {"5/mayo/2003", dia(2003, 5, 5)},
        {"05/03/2003", dia(2003, 3, 5)},
        {"5-3-03", dia(2003, 3, 5)},
        {"5.3.1999", dia(1999, 3, 5)},
        {"2003-03-05", dia(2003, 3, 5)},
        {"5/3", dia(anyo, 3, 5)},
        {"31/2/2003", std::nullopt},
        {"5 de mayo del 2003", std::nullopt},
        {"1/1/2024 12:00", dia(2024, 1, 1) + 0.5},
        {"", std::nullopt},
    };
    for (const auto& c : lecturas)
        EXPECT_EQ(Fechas::LeerFecha(QString::fromUtf8(c.texto)), c.fecha) << c.texto;
}

TEST_F(FechasTest, NightMinutesOfARange) {
    // Minutes of the day against a night of 21:00 to 06:00. 1320 to 360 crosses midnight, 22:00 to
    // 06:00, for 480; 300 to 420 has 60 before 06:00. Equal ends mean the whole day: 180 + 360 =
    // 540.
    const struct {
        int desde, hasta, noche;
    } casos[] = {{480, 960, 0}, {1320, 360, 480}, {1200, 0, 180},    {300, 420, 60},
                 {0, 0, 540},   {600, 600, 540},  {1260, 1440, 180}, {0, 360, 360}};
    // The whole-day range is right also as the very first call.
    EXPECT_EQ(Utilidades::MinutosNocturnos(0, 0), 540);
    for (const auto& c : casos) {
        Utilidades::VaciarCacheNocturnos();
        EXPECT_EQ(Utilidades::MinutosNocturnos(c.desde, c.hasta), c.noche)
            << c.desde << "-" << c.hasta;
    }
    // A window that does not cross midnight, and one that is empty.
    glbNocheInicio = 0;
    glbNocheFin = 360;
    Utilidades::VaciarCacheNocturnos();
    EXPECT_EQ(Utilidades::MinutosNocturnos(1320, 360), 360);
    // Equal limits of the night window mean no night at all, the opposite of equal ends of a
    // range, so even 0 to 0 gives 0.
    glbNocheInicio = glbNocheFin = 600;
    for (const auto& c : casos) {
        Utilidades::VaciarCacheNocturnos();
        EXPECT_EQ(Utilidades::MinutosNocturnos(c.desde, c.hasta), 0);
    }
}

TEST_F(FechasTest, NightCacheHoldsTheLastRangeOfTheSameWindow) {
    EXPECT_EQ(Utilidades::MinutosNocturnos(1320, 360), 480);
    EXPECT_EQ(glbNocheCacheDesde, 1320);
    EXPECT_EQ(glbNocheCacheHasta, 360);
    glbNocheInicio = 0; // a changed night window is never answered from the old one
    // Nothing is cleared in between: the cache has to notice the new window itself. A night from
    // 00:00 to 06:00 leaves 360 of the 480 minutes.
    EXPECT_EQ(Utilidades::MinutosNocturnos(1320, 360), 360);
    EXPECT_EQ(glbNocheCacheMin, 360);
    Utilidades::VaciarCacheNocturnos();
    // -1 marks the cache as empty, because 0 is a valid start of a range.
    EXPECT_EQ(glbNocheCacheDesde, -1);
    EXPECT_EQ(Utilidades::MinutosNocturnos(1320, 360), 360);
}

TEST_F(FechasTest, AgeInWholeYears) {
    // Someone born on 29 February turns a year older on 1 March in common years: still 22 on 28
    // February 2023, 23 the day after.
    const double nac = dia(2000, 2, 29);
    EXPECT_EQ(Utilidades::Edad(nac, dia(2023, 2, 28)), 22);
    EXPECT_EQ(Utilidades::Edad(nac, dia(2023, 3, 1)), 23);
    EXPECT_EQ(Utilidades::Edad(nac, dia(2024, 2, 28)), 23);
    EXPECT_EQ(Utilidades::Edad(nac, dia(2024, 2, 29)), 24);
    EXPECT_EQ(Utilidades::Edad(dia(1980, 6, 15) + 0.9, dia(2024, 6, 14)), 43);
    EXPECT_EQ(Utilidades::Edad(dia(1980, 6, 15), dia(2024, 6, 15)), 44);
    // Without a second date the age is taken today, so just a lower bound holds as years pass.
    EXPECT_GE(Utilidades::Edad(dia(1980, 6, 15)), 44);
}

} // namespace
