/*
 * Checks the list of recently opened companies: how its six stored places move, how a path is
 * shortened for display, and how the places become menu items. Each test writes the stored places
 * directly, calls one operation and compares the whole list that LeeMRU returns, so an entry moved
 * by mistake shows up. ElegirReciente is given an opening function that returns a fixed code, so
 * no company is really opened.
 */
#include "companyfiles/MenusRecientes.h"
#include "EntornoPrueba.h"
#include "platform/Registro.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Writes place i under "MRU" plus i, from MRU0 on. Places beyond the given list are left as they
// were, so tests that pass a short list and expect empty places after it count on a store that
// held none.
void ponerLista(const QStringList& entradas) {
    for (int i = 0; i < entradas.size(); ++i)
        Registro::escribir(QString(), QStringLiteral("MRU%1").arg(i), entradas.at(i));
}

QStringList lista(std::initializer_list<const char*> e) {
    QStringList r;
    for (const char* s : e)
        r << QString::fromUtf8(s);
    return r;
}

TEST(MenusRecientesTest, OpeningAnEntryMovesOnlyTheEntriesBeforeIt) {
    ponerLista(lista({"/e/a.kvn", "/e/b.kvn", "/e/c.kvn", "/e/d.kvn", "/e/e.kvn", "/e/f.kvn"}));
    // The entry d moves from place 3 to place 0; a, b and c each go down one, while e and f keep
    // their places.
    Menus::EscribeMRU(QStringLiteral("/e/d.kvn"));
    EXPECT_EQ(Menus::LeeMRU(),
              lista({"/e/d.kvn", "/e/a.kvn", "/e/b.kvn", "/e/c.kvn", "/e/e.kvn", "/e/f.kvn"}));
}

TEST(MenusRecientesTest, ANewPathDropsTheLastEntry) {
    ponerLista(lista({"/e/a.kvn", "/e/b.kvn", "/e/c.kvn", "/e/d.kvn", "/e/e.kvn", "/e/f.kvn"}));
    // A path not yet in the list pushes all six down one, and f falls off the end.
    Menus::EscribeMRU(QStringLiteral("/e/g.kvn"));
    EXPECT_EQ(Menus::LeeMRU(),
              lista({"/e/g.kvn", "/e/a.kvn", "/e/b.kvn", "/e/c.kvn", "/e/d.kvn", "/e/e.kvn"}));
}

TEST(MenusRecientesTest, LetterCaseMakesANewEntryAndEmptyPlacesMoveLikeAnyOther) {
    ponerLista(lista({"/e/a.kvn", "", "/e/c.kvn", "", "", ""}));
    // "A.kvn" does not match "a.kvn", so it goes in as new. The gap after a is not filled: it
    // moves from place 1 to place 2, and an empty place is what drops off the end.
    Menus::EscribeMRU(QStringLiteral("/e/A.kvn"));
    EXPECT_EQ(Menus::LeeMRU(), lista({"/e/A.kvn", "/e/a.kvn", "", "/e/c.kvn", "", ""}));
}

TEST(MenusRecientesTest, AnEmptyPathChangesNothing) {
    ponerLista(lista({"/e/a.kvn", "/e/b.kvn"}));
    Menus::EscribeMRU(QString());
    EXPECT_EQ(Menus::LeeMRU(), lista({"/e/a.kvn", "/e/b.kvn", "", "", "", ""}));
}

TEST(MenusRecientesTest, EmptyingAnEntryLeavesTheOthersInPlace) {
    ponerLista(lista({"/e/a.kvn", "/e/b.kvn", "/e/c.kvn"}));
    // The argument is the place to blank, counted from 0. Nothing moves up to fill it.
    Menus::QuitarPrimerMRU(1);
    EXPECT_EQ(Menus::LeeMRU(), lista({"/e/a.kvn", "", "/e/c.kvn", "", "", ""}));
}

// The text is cut to its last 50 characters and then starts at the first separator found in them.
// With no separator the cut text is shown whole, which is how 60 letters become 50. In the
// 59-character case the cut leaves "o/ccc...", and the lone "o" is dropped.
TEST(MenusRecientesTest, ShortTextStartsAtTheFirstSeparatorOfTheLastFiftyCharacters) {
    const struct {
        QString ruta;
        QString texto;
    } casos[] = {
        {QStringLiteral("/home/ana/Taller.kvn"), QStringLiteral("/home/ana/Taller.kvn")},
        {QStringLiteral("Taller.kvn"), QStringLiteral("Taller.kvn")},
        // exactly 50 characters: shown from its first separator
        {QStringLiteral("x") + QString(39, QLatin1Char('y')) + QStringLiteral("/Taller.kvn"),
         QStringLiteral("/Taller.kvn")},
        // 59 characters: "/muy/larg" falls outside the last 50
        {QStringLiteral("/muy/largo/") + QString(40, QLatin1Char('c')) + QStringLiteral("/d/T.kvn"),
         QStringLiteral("/") + QString(40, QLatin1Char('c')) + QStringLiteral("/d/T.kvn")},
        {QString(60, QLatin1Char('n')), QString(50, QLatin1Char('n'))},
        {QString(), QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Menus::PathSimple(c.ruta), c.texto) << c.ruta.toStdString();
}

// Item k shows entry k + 1, empty places included: entry 0 is never shown,
// an empty place leaves its item blank (the first) or hidden (the others).
TEST(MenusRecientesTest, ItemKShowsEntryKPlusOne) {
    ponerLista(lista({"/e/abierta.kvn", "", "/e/b.kvn", "", "/e/d.kvn", ""}));
    const QList<Menus::ItemReciente> items = Menus::ItemsRecientes();
    // Six places give five items, because place 0 has none. The count is asserted before the items
    // are indexed.
    ASSERT_EQ(items.size(), 5);
    const struct {
        QString caption;
        bool visible;
    } esperados[] = {{QString(), true},
                     {QStringLiteral("/e/b.kvn"), true},
                     {QString(), false},
                     {QStringLiteral("/e/d.kvn"), true},
                     {QString(), false}};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(items[k].caption, esperados[k].caption);
        // The path is compared with the expected caption, since paths this short are shown whole.
        EXPECT_EQ(items[k].ruta, esperados[k].caption);
        EXPECT_EQ(items[k].visible, esperados[k].visible);
    }

    // An item opens the path it shows; a blank one opens nothing.
    QStringList abiertas;
    // Records what it is asked to open and returns 5, a code that does not mean a missing file.
    const auto abrir = [&](const QString& r) {
        abiertas << r;
        return 5;
    };
    Menus::ElegirReciente(items[3].ruta, abrir);
    Menus::ElegirReciente(items[0].ruta, abrir);
    // Two choices but one opening: the blank item never reached the function.
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("/e/d.kvn")});

    // The first run: nothing to show.
    ponerLista(lista({"", "", "", "", "", ""}));
    const QList<Menus::ItemReciente> vacios = Menus::ItemsRecientes();
    // Starts at 1 because the first item is left blank but not hidden when there is nothing to
    // show.
    for (int k = 1; k < 5; ++k) EXPECT_FALSE(vacios[k].visible) << k;
    EXPECT_TRUE(vacios[0].caption.isEmpty());
}

TEST(MenusRecientesTest, ChoosingAMissingFileEmptiesOnlyItsEntry) {
    ponerLista(lista({"/e/a.kvn", "/e/b.kvn", "/e/falta.kvn", "/e/d.kvn"}));
    QString abierta;
    // The result tells whether an entry was emptied. Code 4 from the opening function empties the
    // entry with that path; the 5 used below leaves the list alone.
    const bool vaciar = Menus::ElegirReciente(QStringLiteral("/e/falta.kvn"), [&](const QString& r) {
        abierta = r;
        return 4; // the file does not exist
    });
    EXPECT_TRUE(vaciar);
    EXPECT_EQ(abierta, QStringLiteral("/e/falta.kvn"));
    EXPECT_EQ(Menus::LeeMRU(), lista({"/e/a.kvn", "/e/b.kvn", "", "/e/d.kvn", "", ""}));

    EXPECT_FALSE(Menus::ElegirReciente(QStringLiteral("/e/b.kvn"), [](const QString&) { return 5; }));
    EXPECT_EQ(Menus::LeeMRU().at(1), QStringLiteral("/e/b.kvn"));
    // Only the entry spelled as the missing file is emptied.
    ponerLista(lista({"/e/a.kvn", "/e/Falta.kvn", "/e/falta.kvn", "", "", ""}));
    EXPECT_TRUE(Menus::ElegirReciente(QStringLiteral("/e/falta.kvn"), [](const QString&) { return 4; }));
    EXPECT_EQ(Menus::LeeMRU(), lista({"/e/a.kvn", "/e/Falta.kvn", "", "", "", ""}));
}

} // namespace
