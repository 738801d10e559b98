// The cutting of the import's lines: fixed-width column ends found in
// aligned text, and the rows the fixed-width cut gives.

#include "exchange/TablaImportacion.h"

#include <gtest/gtest.h>

namespace {

TEST(TablaImportacion, ColumnEndsStandWhereEveryLineHasABlank) {
    struct Caso {
        QStringList lineas;
        QList<int> fines;
    };
    const QList<Caso> casos = {
        {{"AB CD", "EF GH"}, {3, 6}},
        {{"A BC", "D EF"}, {5}},             // a column of one character joins the next
        {{"AB CD", "ABCDE"}, {6}},           // one line without the blank
        {{"AB  CD", "EF  GH"}, {3, 7}},      // the first blank of a run ends the column
        {{"AB\tCD", "EF\tGH"}, {6}},         // a tab is text
        {{"AB CD", "", "EF GHIJ"}, {3, 8}},  // short and empty lines never block an end
        {{"A"}, {}},                         // too short to hold columns
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lineas.join('|').toStdString());
        EXPECT_EQ(TablaImportacion::detectarColumnas(c.lineas, 1), c.fines);
    }
}

TEST(TablaImportacion, FixedWidthRowsKeepTheFirstColumnAsItStands) {
    const QStringList lineas{"ANA  X   Gil  Ruiz", "", "LUIS Y   Paz  Sanz"};
    QList<int> fines = TablaImportacion::detectarColumnas(lineas, 1);
    ASSERT_EQ(fines, (QList<int>{5, 7, 13, 19}));
    TablaImportacion::Filas f = TablaImportacion::anchoFijo(lineas, fines, 1);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0][0], QStringLiteral("ANA "));
    EXPECT_EQ(f[0][2], QStringLiteral("Gil"));
    EXPECT_EQ(f[0][3], QStringLiteral("Ruiz"));
    EXPECT_TRUE(f[1][0].isEmpty() && f[1][1].isEmpty()); // an empty line is an empty row
    // Column 3 merged into column 2: its text runs on, runs of blanks made one.
    ASSERT_TRUE(TablaImportacion::combinar(fines, 3));
    EXPECT_FALSE(TablaImportacion::combinar(fines, 4)); // no end 4
    f = TablaImportacion::anchoFijo(lineas, fines, 3);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0][2], QStringLiteral("Paz Sanz"));
    EXPECT_TRUE(f[0][3].isEmpty());
}

TEST(TablaImportacion, DelimitedRowsCountTheLinesWithText) {
    const QStringList lineas{"a,,b", "", "\"x, y\",\"dijo \"\"no\"\"\",", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"};
    const TablaImportacion::Filas r = TablaImportacion::delimitadas(lineas, QStringLiteral(","), 1);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0][1], QString());
    EXPECT_EQ(r[0][2], QStringLiteral("b"));
    // Quotes mean nothing: a field is what lies between two delimiters.
    EXPECT_EQ(r[1][0], QStringLiteral("\"x"));
    EXPECT_EQ(r[1][1], QStringLiteral(" y\""));
    EXPECT_EQ(r[1][2], QStringLiteral("\"dijo \"\"no\"\"\""));
    EXPECT_EQ(r[1][3], QString()); // a trailing delimiter gives an empty last field
    EXPECT_EQ(r[2][17], QStringLiteral("18")); // fields after the 18th are dropped
    EXPECT_EQ(TablaImportacion::delimitadas(lineas, QStringLiteral(","), 3).size(), 1u);
    EXPECT_TRUE(TablaImportacion::delimitadas(lineas, QStringLiteral(","), 9).empty());
    EXPECT_EQ(TablaImportacion::delimitadas(lineas, TablaImportacion::delimitador(QStringLiteral("Coma")), 1)[0][0],
              QStringLiteral("a,,b")); // a name off the list: the whole line
}

// An open quote neither refuses the file nor runs past the delimiter, with
// any delimiter.
TEST(TablaImportacion, AnOpenQuoteIsAnOrdinaryCharacter) {
    const QStringList lineas{"\"Luis\tel\"\tGil", "\"Ana\tPaz"};
    const TablaImportacion::Filas r =
        TablaImportacion::delimitadas(lineas, TablaImportacion::delimitador(QStringLiteral("tabulación")), 1);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][0], QStringLiteral("\"Luis"));
    EXPECT_EQ(r[0][1], QStringLiteral("el\""));
    EXPECT_EQ(r[0][2], QStringLiteral("Gil"));
    EXPECT_EQ(r[1][0], QStringLiteral("\"Ana"));
    EXPECT_EQ(r[1][1], QStringLiteral("Paz"));
}

} // namespace
