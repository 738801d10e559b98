#include "companyfiles/MenusRecientes.h"
#include "EntornoPrueba.h"
#include "platform/Registro.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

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
    Menus::EscribeMRU(QStringLiteral("/e/d.kvn"));
    EXPECT_EQ(Menus::LeeMRU(),
              lista({"/e/d.kvn", "/e/a.kvn", "/e/b.kvn", "/e/c.kvn", "/e/e.kvn", "/e/f.kvn"}));
}

TEST(MenusRecientesTest, ANewPathDropsTheLastEntry) {
    ponerLista(lista({"/e/a.kvn", "/e/b.kvn", "/e/c.kvn", "/e/d.kvn", "/e/e.kvn", "/e/f.kvn"}));
    Menus::EscribeMRU(QStringLiteral("/e/g.kvn"));
    EXPECT_EQ(Menus::LeeMRU(),
              lista({"/e/g.kvn", "/e/a.kvn", "/e/b.kvn", "/e/c.kvn", "/e/d.kvn", "/e/e.kvn"}));
}

TEST(MenusRecientesTest, LetterCaseMakesANewEntryAndEmptyPlacesMoveLikeAnyOther) {
    ponerLista(lista({"/e/a.kvn", "", "/e/c.kvn", "", "", ""}));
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
    Menus::QuitarPrimerMRU(1);
    EXPECT_EQ(Menus::LeeMRU(), lista({"/e/a.kvn", "", "/e/c.kvn", "", "", ""}));
}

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

// Empty places were shown as blank items (the first one always).
TEST(MenusRecientesTest, SubmenuShowsTheEntriesOneToFiveWithoutBlanks) {
    ponerLista(lista({"/e/abierta.kvn", "", "/e/b.kvn", "", "/e/d.kvn", ""}));
    const QList<Menus::ItemReciente> items = Menus::ItemsRecientes();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0].caption, QStringLiteral("/e/b.kvn"));
    EXPECT_TRUE(items[0].visible);
    EXPECT_EQ(items[1].caption, QStringLiteral("/e/d.kvn"));
    EXPECT_TRUE(items[1].visible);
    for (int k = 2; k < 5; ++k) EXPECT_FALSE(items[k].visible) << k;

    // Item 1 opens the entry it shows.
    QString abierta;
    Menus::ElegirReciente(1, [&](const QString& r) {
        abierta = r;
        return 5;
    });
    EXPECT_EQ(abierta, QStringLiteral("/e/d.kvn"));

    // The first run: nothing to show.
    ponerLista(lista({"", "", "", "", "", ""}));
    for (const Menus::ItemReciente& i : Menus::ItemsRecientes()) EXPECT_FALSE(i.visible);
}

TEST(MenusRecientesTest, ChoosingAMissingFileEmptiesOnlyItsEntry) {
    ponerLista(lista({"/e/a.kvn", "/e/b.kvn", "/e/falta.kvn", "/e/d.kvn"}));
    QString abierta;
    const bool vaciar = Menus::ElegirReciente(1, [&](const QString& r) {
        abierta = r;
        return 4; // the file does not exist
    });
    EXPECT_TRUE(vaciar);
    EXPECT_EQ(abierta, QStringLiteral("/e/falta.kvn"));
    EXPECT_EQ(Menus::LeeMRU(), lista({"/e/a.kvn", "/e/b.kvn", "", "/e/d.kvn", "", ""}));

    EXPECT_FALSE(Menus::ElegirReciente(0, [](const QString&) { return 5; }));
    EXPECT_EQ(Menus::LeeMRU().at(1), QStringLiteral("/e/b.kvn"));
}

} // namespace
