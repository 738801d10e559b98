#include "outside/KVUtils7.h"
#include "EntornoPrueba.h"
#include "platform/Database.h"
#include "platform/KvError.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(KVUtils7Abrev, BoundaryCodes) {
    const struct {
        int n;
        const char* codigo;
    } casos[] = {{0, "A"},   {25, "Z"},   {26, "AA"},   {27, "AB"},   {51, "AZ"},
                 {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {703, "AAB"}, {18277, "ZZZ"}};
    for (const auto& c : casos) {
        EXPECT_EQ(KVUtils7::NumAAbrev(c.n), QString::fromLatin1(c.codigo)) << c.n;
        EXPECT_EQ(KVUtils7::AbrevANum(QString::fromLatin1(c.codigo)), c.n) << c.codigo;
    }
}

TEST(KVUtils7Abrev, RoundTripOverTheWholeRangeInAlphabeticalOrderPerLength) {
    QString anterior;
    for (int n = 0; n <= 18277; ++n) {
        const QString codigo = KVUtils7::NumAAbrev(n);
        ASSERT_EQ(KVUtils7::AbrevANum(codigo), n) << codigo.toStdString();
        const int largo = n < 26 ? 1 : (n < 702 ? 2 : 3);
        ASSERT_EQ(codigo.size(), largo) << n;
        if (n != 0 && n != 26 && n != 702) {
            ASSERT_LT(anterior, codigo) << n;
        }
        anterior = codigo;
    }
}

TEST(KVUtils7Abrev, BadInputGetsAClearAnswer) {
    EXPECT_EQ(KVUtils7::AbrevANum(QStringLiteral("ab")), 27); // case does not count
    for (const char* malo : {"", "A1", "Ñ", "A B", "-A", "ZZZZZ"})
        EXPECT_EQ(KVUtils7::AbrevANum(QString::fromUtf8(malo)), -1) << malo;
    try {
        KVUtils7::NumAAbrev(-1);
        FAIL() << "a negative number has no code";
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), 5);
    }
}

TEST(KVUtils7Sql, LiteralsReadBackAsTheSameValues) {
    EXPECT_EQ(KVUtils7::FechaSQL(45292), QStringLiteral("45292"));
    EXPECT_EQ(KVUtils7::FechaSQL(0), QStringLiteral("0"));
    EXPECT_EQ(KVUtils7::FechaSQL(-1), QStringLiteral("-1"));
    EXPECT_EQ(KVUtils7::FechaSQL(45292.5), QStringLiteral("45292.5"));
    EXPECT_EQ(KVUtils7::NumeroSQL(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(KVUtils7::NumeroSQL(-2.5f), QStringLiteral("-2.5"));
    EXPECT_EQ(KVUtils7::NumeroSQL(3.0f), QStringLiteral("3"));

    // Whatever the texts, the database reads them back as the values written.
    Database db(EntornoPrueba::carpetaPrueba() + QStringLiteral("/sql.db"), Database::Crear);
    EXPECT_EQ(
        db.valor(("SELECT " + KVUtils7::FechaSQL(45292) + " = 45292").toUtf8().constData()).toInt(),
        1);
    EXPECT_FLOAT_EQ(
        db.valor(("SELECT " + KVUtils7::NumeroSQL(1234.56f)).toUtf8().constData()).toFloat(),
        1234.56f);
    for (const double malo : {std::nan(""), double(INFINITY)}) {
        EXPECT_THROW(KVUtils7::FechaSQL(malo), KvError);
        EXPECT_THROW(KVUtils7::NumeroSQL(float(malo)), KvError);
    }
}

TEST(KVUtils7Arrays, EmptyTestAndDateSearch) {
    EXPECT_TRUE(KVUtils7::ArrayVacio(std::vector<int>{}));
    EXPECT_FALSE(KVUtils7::ArrayVacio(std::vector<QString>{QString()}));
    EXPECT_TRUE(KVUtils7::ArrayVacio(TablaFilas()));
    EXPECT_TRUE(KVUtils7::ArrayVacio(TablaFilas(3, 0)));
    EXPECT_FALSE(KVUtils7::ArrayVacio(TablaFilas(1, 1)));

    const std::vector<int> fechas{45292, 45300, 45300, 45400};
    EXPECT_EQ(KVUtils7::BuscaFecha(fechas, 45292), 0);
    EXPECT_GE(KVUtils7::BuscaFecha(fechas, 45300), 1);
    EXPECT_EQ(KVUtils7::BuscaFecha(fechas, 45400), 3);
    for (const int ausente : {0, 45293, 45401})
        EXPECT_LT(KVUtils7::BuscaFecha(fechas, ausente), 0);
    EXPECT_LT(KVUtils7::BuscaFecha(std::vector<int>{}, 45292), 0);
}

TablaFilas tabla(std::initializer_list<std::pair<QVariant, QVariant>> filas) {
    TablaFilas t(2, 0);
    for (const auto& [a, b] : filas) {
        const int f = t.anadirFila();
        t(0, f) = a;
        t(1, f) = b;
    }
    return t;
}

TEST(KVUtils7Tablas, SearchInASortedColumnGivesTheLowestRow) {
    const TablaFilas t = tabla({{1, "a"}, {3, "b"}, {3, "c"}, {3, "d"}, {7, "e"}});
    EXPECT_EQ(KVUtils7::BuscaEnColumna(t, 0, 3, 0, -1), 1);
    EXPECT_EQ(KVUtils7::BuscaEnColumna(t, 0, 1, 0, -1), 0);
    EXPECT_EQ(KVUtils7::BuscaEnColumna(t, 0, 7, 0, -1), 4);
    EXPECT_EQ(KVUtils7::BuscaEnColumna(t, 0, 4, 0, -1), -1);
    EXPECT_EQ(KVUtils7::BuscaEnColumna(t, 1, QStringLiteral("C"), 0, -1), 2); // texts ignore case
    EXPECT_EQ(KVUtils7::BuscaEnColumna(TablaFilas(), 0, 3), -1);
}

TEST(KVUtils7Tablas, SortMovesWholeRowsOfTheRangeOnly) {
    TablaFilas t = tabla({{9, "x"}, {5, "b"}, {1, "c"}, {5, "a"}, {3, "d"}, {0, "y"}});
    KVUtils7::OrdenaArray2D(t, 0, false, 4, 1); // rows 1 to 4
    const std::pair<int, const char*> esperado[] = {{9, "x"}, {1, "c"}, {3, "d"},
                                                    {5, "b"}, {5, "a"}, {0, "y"}};
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(t(0, f).toInt(), esperado[f].first) << f;
        EXPECT_EQ(t(1, f).toString(), QString::fromLatin1(esperado[f].second)) << f;
    }
    // Then each run of equal values by another column.
    KVUtils7::OrdenaArray2D(t, 1, false, 2, 3);
    EXPECT_EQ(t(1, 3).toString(), QStringLiteral("a"));
    EXPECT_EQ(t(1, 4).toString(), QStringLiteral("b"));

    // Texts in the program's order (case does not count), numbers as numbers, nulls first.
    TablaFilas txt = tabla({{QStringLiteral("b"), 10},
                            {QStringLiteral("Ñu"), 9},
                            {QStringLiteral("A"), 100},
                            {QVariant(), 1},
                            {QStringLiteral("o"), 2}});
    KVUtils7::OrdenaArray2D(txt, 0, false, 5, 0);
    EXPECT_TRUE(txt(0, 0).isNull());
    EXPECT_EQ(txt(0, 1).toString(), QStringLiteral("A"));
    EXPECT_EQ(txt(0, 2).toString(), QStringLiteral("b"));
    EXPECT_EQ(txt(0, 3).toString(), QStringLiteral("Ñu"));
    EXPECT_EQ(txt(0, 4).toString(), QStringLiteral("o"));
    KVUtils7::OrdenaArray2D(txt, 1, false, 5, 0);
    EXPECT_EQ(txt(1, 2).toInt(), 9);
    EXPECT_EQ(txt(1, 3).toInt(), 10);
    EXPECT_EQ(txt(1, 4).toInt(), 100);

    EXPECT_THROW(KVUtils7::OrdenaArray2D(txt, 0, false, 5, 1), KvError); // past the last row
}

TEST(KVUtils7Tablas, FetchesAWholeQueryResult) {
    Database db(EntornoPrueba::carpetaPrueba() + QStringLiteral("/t.db"), Database::Crear);
    db.exec("CREATE TABLE t (a INTEGER, b TEXT); INSERT INTO t VALUES (2, 'x'), (1, NULL)");
    Statement s = db.prepare("SELECT a, b FROM t ORDER BY a");
    const TablaFilas t = TablaFilas::desdeConsulta(s);
    ASSERT_EQ(t.campos(), 2);
    ASSERT_EQ(t.filas(), 2);
    EXPECT_EQ(t(0, 0).toInt(), 1);
    EXPECT_TRUE(t(1, 0).isNull());
    EXPECT_EQ(t(1, 1).toString(), QStringLiteral("x"));
    EXPECT_THROW(t(2, 0), KvError);
}

TEST(KVUtils7Minutos, OverlapHoursAndMinutes) {
    const struct {
        int d1, h1, d2, h2, solape;
    } casos[] = {
        {480, 960, 600, 1200, 360}, // partly shared
        {0, 1440, 1260, 1440, 180}, // one inside the other
        {480, 600, 600, 700, 0},    // touching
        {480, 600, 700, 800, 0},    // apart
        {500, 500, 0, 1440, 0},     // empty
    };
    for (const auto& c : casos) {
        EXPECT_EQ(KVUtils7::SolapeMinutos(c.d1, c.h1, c.d2, c.h2), c.solape);
        EXPECT_EQ(KVUtils7::SolapeMinutos(c.d2, c.h2, c.d1, c.h1), c.solape);
    }
    for (const int n : {0, 5, 59, 60, 90, 1440, 10080, 100000, -90}) {
        const int h = KVUtils7::ParteHoras(n), m = KVUtils7::ParteMinutos(n);
        EXPECT_EQ(h * 60 + m, n);
        if (n >= 0) {
            EXPECT_GE(m, 0);
            EXPECT_LE(m, 59);
        }
    }
    EXPECT_EQ(KVUtils7::ParteHoras(10080), 168);
    EXPECT_EQ(KVUtils7::MayorInt(-3, 2), 2);
    EXPECT_EQ(KVUtils7::MenorInt(-3, 2), -3);
}

} // namespace
