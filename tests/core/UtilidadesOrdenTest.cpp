/*
 * Exercises sorting, searching, duplicate removal, keyed collections, small number helpers and the
 * sorting of tree lists. The fixture sends glbErrores to a log in a test folder and sets a Spanish
 * locale to match the accented words, decimal commas and day-first dates in the data. Logged
 * failures are counted with entradasLog, and the count grows within a test, so each expected
 * number depends on the calls made before it.
 */
#include "core/UtilidadesOrden.h"
#include "EntornoPrueba.h"
#include "core/UtilidadesColecciones.h"
#include "core/VariosOrden.h"
#include "core/clsErrores.h"

#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

class OrdenTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log");
        glbErrores.setDestination(log);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }
    // The default locale is global to the process, so it is put back for the tests that follow.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    // Counts the marker text found in the log. A log that cannot be opened counts as 0 entries.
    int entradasLog() const {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("ErrorNumber = ")) : 0;
    }
    QString log;
};

TEST_F(OrdenTest, ShellSortOfTextsAndNumbers) {
    std::vector<QString> textos{"b", "A", "c"};
    Utilidades::OrdenaArray(textos, false, 3, 0);
    EXPECT_EQ(textos, (std::vector<QString>{"A", "b", "c"}));

    std::vector<qint32> numeros{10, 9, 100};
    // After the array come the descending flag, the number of elements and the index of the first
    // one. Further down, (false, 3, 2) therefore sorts 7, 3, 1 into 1, 3, 7 and leaves 9, 8 and 0
    // where they were.
    Utilidades::OrdenaArray(numeros, false, 3, 0);
    EXPECT_EQ(numeros, (std::vector<qint32>{9, 10, 100}));
    Utilidades::OrdenaArray(numeros, true, 3, 0);
    EXPECT_EQ(numeros, (std::vector<qint32>{100, 10, 9}));

    std::vector<qint32> parte{9, 8, 7, 3, 1, 0};
    Utilidades::OrdenaArray(parte, false, 3, 2); // elements 2 to 4 only
    EXPECT_EQ(parte, (std::vector<qint32>{9, 8, 1, 3, 7, 0}));
    Utilidades::OrdenaArray(parte, false, 1, 0);
    EXPECT_EQ(parte, (std::vector<qint32>{9, 8, 1, 3, 7, 0}));

    std::vector<QString> espanol{"o", "Ñu", "nube", "Árbol", "zeta", "abeto"};
    Utilidades::OrdenaArray(espanol, false, 6, 0);
    // Plain code point order would put Árbol and Ñu after zeta. The expected order follows Spanish
    // collation instead: Árbol comes next to abeto regardless of accent and case, and ñ is a
    // letter between n and o.
    EXPECT_EQ(espanol, (std::vector<QString>{"abeto", "Árbol", "nube", "Ñu", "o", "zeta"}));

    // A range past the end is logged and leaves the array as it was.
    Utilidades::OrdenaArray(parte, false, 6, 1);
    // Six elements from index 1 would reach index 6, while the last valid index is 5.
    EXPECT_EQ(parte, (std::vector<qint32>{9, 8, 1, 3, 7, 0}));
    EXPECT_EQ(entradasLog(), 1);
}

TEST_F(OrdenTest, ShellSortMatchesAReferenceSortOnLargeArrays) {
    // The fixed seed gives the same values on every run. Taking them modulo 50 means that an array
    // of more than 50 elements must contain duplicates.
    std::mt19937 gen(7);
    for (const int n : {2, 5, 40, 41, 121, 1000}) {
        std::vector<qint32> v(static_cast<std::size_t>(n));
        for (auto& x : v)
            x = qint32(gen() % 50);
        std::vector<qint32> esperado = v;
        std::sort(esperado.begin(), esperado.end());
        Utilidades::OrdenaArray(v, false, n, 0);
        EXPECT_EQ(v, esperado) << n;
        // The descending run starts from the array just sorted upwards, so fully reversed input is
        // covered as well.
        Utilidades::OrdenaArray(v, true, n, 0);
        std::reverse(esperado.begin(), esperado.end());
        EXPECT_EQ(v, esperado) << n;
    }
}

TEST_F(OrdenTest, NullsNeverMove) {
    std::vector<QVariant> v{QVariant(3), QVariant(), QVariant(1)};
    // Only the place of the null is checked; the order of 3 and 1 around it is left open.
    Utilidades::OrdenaArray(v, false, 3, 0);
    EXPECT_TRUE(v[1].isNull()); // no test involving the null passes
}

TEST_F(OrdenTest, BinarySearches) {
    const std::vector<qint32> a{3, 5, 8};
    EXPECT_EQ(Utilidades::BinSearchLong(a, 5), 1);
    EXPECT_EQ(Utilidades::BinSearchLong(a, 3), 0);
    EXPECT_EQ(Utilidades::BinSearchLong(a, 8), 2);
    // 4 would fall between 3 and 5; a value that is not there gives -1 rather than an insertion
    // point.
    EXPECT_EQ(Utilidades::BinSearchLong(a, 4), -1);
    EXPECT_EQ(Utilidades::BinSearchLong({7}, 7), 0);
    EXPECT_EQ(Utilidades::BinSearchLong({7}, 6), -1);
    EXPECT_EQ(Utilidades::BinSearchLong({}, 6), -1);

    // The table has two fields and no rows yet, and cells are addressed as (field, row). The rows
    // are added in ascending order of field 0 and then field 1, the order a search for sorted
    // pairs relies on.
    TablaFilas t(2, 0);
    for (const auto& [x, y] : {std::pair{1, 1}, {1, 2}, {2, 1}, {3, 5}}) {
        const int f = t.anadirFila();
        t(0, f) = x;
        t(1, f) = y;
    }
    // Field numbers and wanted values alternate: field 0 equal to 1 and field 1 equal to 2 is row
    // 1. Where field 0 repeats, the second field decides, so the next search, for 1 and 1, gives
    // row 0.
    EXPECT_EQ(Utilidades::BuscaParOrdenadoLongs(t, 0, 1, 1, 2), 1);
    EXPECT_EQ(Utilidades::BuscaParOrdenadoLongs(t, 0, 1, 1, 1), 0);
    EXPECT_EQ(Utilidades::BuscaParOrdenadoLongs(t, 0, 3, 1, 5), 3);
    EXPECT_EQ(Utilidades::BuscaParOrdenadoLongs(t, 0, 2, 1, 2), -1);
    EXPECT_EQ(Utilidades::BuscaParOrdenadoLongs(TablaFilas(), 0, 1, 1, 2), -1);
    EXPECT_EQ(entradasLog(), 0);

    try {
        Utilidades::BuscaParOrdenadoLongs(t, 0, 1, 1, 2, 4); // first row after the last
        FAIL() << "error expected";
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), kvObjectError + 640);
        EXPECT_EQ(e.fuente(), QStringLiteral("BuscaParOrdenadoLongs"));
        EXPECT_EQ(e.descripcion(),
                  QStringLiteral("No puede ser mayor el limite inferior que el superior"));
    }
    // The failure is logged as well as thrown, whereas the searches that merely found nothing, the
    // one on an empty table included, left the count at 0.
    EXPECT_EQ(entradasLog(), 1);
    t(1, 1) = QVariant(); // an empty field 2 is an error, logged and raised
    EXPECT_THROW(Utilidades::BuscaParOrdenadoLongs(t, 0, 1, 1, 2), KvError);
    EXPECT_EQ(entradasLog(), 2);
}

TEST_F(OrdenTest, RepeatsRemovedWithoutRegardToCase) {
    std::vector<QString> v{"Ana", "Luis", "ANA", "Luis"};
    // The result is the number of values kept. They move to the front in order of first appearance
    // and with their first spelling, and the vector keeps its length with blanks in the freed
    // places: ANA and the second Luis go, Ana and Luis stay.
    EXPECT_EQ(Varios::QuitaRepetidos(v), 2);
    EXPECT_EQ(v, (std::vector<QString>{"Ana", "Luis", "", ""}));

    std::vector<qint32> n{5, 3, 5, 5, 1};
    // 5, 3 and 1 are kept, and the two places left over are filled with 0.
    EXPECT_EQ(Varios::QuitaRepetidos(n), 3);
    EXPECT_EQ(n, (std::vector<qint32>{5, 3, 1, 0, 0}));

    std::vector<QVariant> conNulos{QVariant(), QVariant(QStringLiteral("x")), QVariant(),
                                   QVariant(QStringLiteral("X"))};
    // Nulls are dropped instead of being kept as a value, and X repeats x, so one value remains
    // and moves from index 1 to index 0.
    EXPECT_EQ(Varios::QuitaRepetidos(conNulos), 1);
    EXPECT_EQ(conNulos[0].toString(), QStringLiteral("x"));

    std::vector<QString> vacio;
    EXPECT_EQ(Varios::QuitaRepetidos(vacio), 0);
}

TEST_F(OrdenTest, KeyedCollections) {
    ColeccionClave<int> c;
    c.Add(QStringLiteral("ABC"), 1);
    c.Add(QStringLiteral("d"), 2);
    EXPECT_TRUE(Utilidades::ExisteEnColeccion(c, QStringLiteral("abc")));
    EXPECT_FALSE(Utilidades::ExisteEnColeccion(c, QStringLiteral("x")));
    Utilidades::VaciaColeccion(c);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_FALSE(Utilidades::ExisteEnColeccion(c, QStringLiteral("abc")));

    // Any other failure of the lookup counts as present.
    struct Rara {
        // ExisteEnColeccion accepts a type that merely offers Item with a key, which lets this
        // local struct raise an error of the test's choosing.
        int Item(const QString&) const { throw KvError(9, {}, {}); }
    };
    EXPECT_TRUE(Utilidades::ExisteEnColeccion(Rara{}, QStringLiteral("a")));
}

TEST_F(OrdenTest, NumberRoutines) {
    // The result is the next multiple of the step strictly above the value: 20 with step 10 gives
    // 30, not 20, and 0 gives 10.
    EXPECT_EQ(Utilidades::LimSup(20, 10), 30);
    EXPECT_EQ(Utilidades::LimSup(25, 10), 30);
    EXPECT_EQ(Utilidades::LimSup(0, 10), 10);
    EXPECT_EQ(Utilidades::LimSup(999, 1000), 1000);
    EXPECT_EQ(Utilidades::LimSup(20, 0), 0); // logged, no division
    EXPECT_EQ(entradasLog(), 1);
    EXPECT_EQ(Utilidades::MayorLng(3, 7), 7);
    EXPECT_EQ(Utilidades::MenorLng(3, 7), 3);
    EXPECT_FLOAT_EQ(Utilidades::MayorSng(-1.5f, -2.5f), -1.5f);
}

// Builds a list with the value in the second column and a label made from it in the first, so that
// a test can see whole rows move together. The caller owns the widget.
QTreeWidget* lista(const QStringList& valores) {
    auto* l = new QTreeWidget;
    l->setColumnCount(2);
    for (const QString& v : valores)
        l->addTopLevelItem(new QTreeWidgetItem(QStringList{"fila " + v, v}));
    return l;
}

QStringList columna(QTreeWidget* l, int c) {
    QStringList r;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        r << l->topLevelItem(i)->text(c);
    return r;
}

TEST_F(OrdenTest, ListSortByNumbersAndDates) {
    std::unique_ptr<QTreeWidget> l(lista({"10", "100", "9", "1,5"}));
    l->topLevelItem(2)->setSelected(true);
    // Columns are counted from 1 in this call, so 2 is the column the tree itself calls 1. Then
    // come the direction, 0 for ascending and 1 for descending, and a flag that is true for dates
    // and false for numbers.
    Utilidades::ListViewSortOnNonStringField(l.get(), 2, 0, false);
    // Compared as text, 10 and 100 would come before 9; as numbers, 1,5 is the smallest.
    EXPECT_EQ(columna(l.get(), 1), (QStringList{"1,5", "9", "10", "100"}));
    EXPECT_EQ(columna(l.get(), 0), (QStringList{"fila 1,5", "fila 9", "fila 10", "fila 100"}));
    EXPECT_EQ(l->columnCount(), 2);
    ASSERT_EQ(l->selectedItems().size(), 1); // the selection follows its row
    EXPECT_EQ(l->selectedItems().front()->text(1), QStringLiteral("9"));
    Utilidades::ListViewSortOnNonStringField(l.get(), 2, 1, false);
    EXPECT_EQ(columna(l.get(), 1), (QStringList{"100", "10", "9", "1,5"}));

    std::unique_ptr<QTreeWidget> f(lista({"02/01/2024", "15/12/2023", "01/02/2024"}));
    Utilidades::ListViewSortOnNonStringField(f.get(), 2, 0, true);
    // As text, 01/02/2024 would come first. Read as day, month and year, the December 2023 date is
    // the earliest and 1 February the latest.
    EXPECT_EQ(columna(f.get(), 1), (QStringList{"15/12/2023", "02/01/2024", "01/02/2024"}));
    EXPECT_EQ(entradasLog(), 0);

    // An empty cell: logged, the list unchanged and still painted.
    std::unique_ptr<QTreeWidget> m(lista({"10", "", "9"}));
    Utilidades::ListViewSortOnNonStringField(m.get(), 2, 0, false);
    EXPECT_EQ(columna(m.get(), 1), (QStringList{"10", "", "9"}));
    EXPECT_EQ(entradasLog(), 1);
    EXPECT_TRUE(m->updatesEnabled());
}

} // namespace
