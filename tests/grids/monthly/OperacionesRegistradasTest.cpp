#include "FixtureHorarios.h"
#include "companyfiles/SettingsGlobales.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/MenusHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/OperacionesHorarios.h"
#include "grids/monthly/OperacionesRegistradas.h"
#include "grids/monthly/RejillaHorarios.h"

#include <QAction>
#include <QTest>
#include <tuple>
#include <memory>

namespace {

// The block commands as the window runs them: menus, tool buttons, palette.
class OperacionesRegistradasTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        registrarOperacionesHorarios();
        ajustesDeVentana(2);
        empresa.turno(ana, kPrimer, manana);
        empresa.turno(ana, kPrimer + 1, partido);
        extra(ana, kPrimer + 1, QStringLiteral("nota"), 0);
        h = std::make_unique<Horarios>();
        h->resize(1200, 700);
        h->show();
        glbModificado = false;
    }
    QString celda(int fila, int dia) { return h->rejilla()->modelo()->index(fila, dia).data().toString(); }
    bool pegarHabilitado() { return h->findChild<QAction*>(QStringLiteral("Pegar"))->isEnabled(); }
    std::unique_ptr<Horarios> h;
};

TEST_F(OperacionesRegistradasTest, CopyPasteAndCutThroughTheWindowCommands) {
    EXPECT_FALSE(pegarHabilitado());
    int reinicios = 0;
    QObject::connect(h->rejilla()->modelo(), &QAbstractItemModel::modelReset, [&] { ++reinicios; });
    h->rejilla()->seleccionarBloque({0, 0, 0, 1}); // Ana, 1st-2nd
    h->comando(QStringLiteral("Toolbar1:Copiar"));
    EXPECT_TRUE(pegarHabilitado());
    h->rejilla()->situar(1, 14); // Bea, 15th
    h->comando(QStringLiteral("Toolbar1:Pegar"));
    EXPECT_EQ(celda(1, 14), QStringLiteral("M"));
    EXPECT_EQ(celda(1, 15), QStringLiteral("PT"));
    EXPECT_EQ(tipoDe(bea, kPrimer + 15), partido);
    EXPECT_TRUE(glbModificado);
    // The same block again, elsewhere.
    h->rejilla()->situar(2, 20);
    h->comando(QStringLiteral("Toolbar1:Pegar"));
    EXPECT_EQ(tipoDe(cesa, kPrimer + 20), manana);
    // Cut: copied, then emptied; the comment stays.
    h->rejilla()->seleccionarBloque({0, 0, 0, 1});
    h->comando(QStringLiteral("Toolbar1:Cortar"));
    EXPECT_EQ(celda(0, 0), QString());
    EXPECT_EQ(tipoDe(ana, kPrimer + 1), 0);
    EXPECT_TRUE(h->rejilla()->modelo()->datos().celda(0, 1).comentario());
    h->rejilla()->situar(0, 5);
    h->comando(QStringLiteral("Toolbar1:Pegar"));
    EXPECT_EQ(tipoDe(ana, kPrimer + 6), partido);
    EXPECT_EQ(celda(0, 6), QStringLiteral("PT"));
    EXPECT_EQ(reinicios, 0); // pastes and cuts repaint their blocks, never refill the grid
    // A change of mode empties the buffer.
    h->setLngModo(1);
    EXPECT_FALSE(pegarHabilitado());
    h->setLngModo(0);
    Respuestas::instancia().limpiar();
    OperacionesHorarios::ejecutar(QStringLiteral("PegarSel"), *h);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No hay ningún rango para pegar")));
}

// A block grown with Shift and the arrows keeps its top left corner as the
// current cell (the details describe it), whichever way it grows; the paste
// starts there, and afterwards the current cell and the selection are where
// they were: the next Supr deletes the whole block.
TEST_F(OperacionesRegistradasTest, APasteLeavesTheCurrentCellAndTheSelectionWhereTheyWere) {
    h->rejilla()->situar(0, 0); // Ana's 1st: M
    h->comando(QStringLiteral("Toolbar1:Copiar"));
    h->rejilla()->situar(1, 12);
    QTest::keyClick(h->rejilla(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(h->rejilla(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(h->rejilla(), Qt::Key_Right, Qt::ShiftModifier);
    const auto bloque = [&] {
        const RejillaHorarios::Bloque b = h->rejilla()->bloque();
        return std::tuple(b.fila1, b.fila2, b.dia1, b.dia2);
    };
    ASSERT_EQ(bloque(), std::tuple(1, 2, 12, 14));
    EXPECT_EQ(h->rejilla()->filaActual(), 1);
    EXPECT_EQ(h->rejilla()->diaActual(), 12);
    // Back over the anchor: the block turns, its corner stays the current cell.
    for (int i = 0; i < 3; ++i) QTest::keyClick(h->rejilla(), Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(bloque(), std::tuple(1, 2, 11, 12));
    EXPECT_EQ(h->rejilla()->diaActual(), 11);
    QTest::keyClick(h->rejilla(), Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(bloque(), std::tuple(1, 2, 12, 12));
    EXPECT_EQ(h->rejilla()->diaActual(), 12);
    h->comando(QStringLiteral("Toolbar1:Pegar"));
    EXPECT_EQ(celda(1, 12), QStringLiteral("M"));
    EXPECT_EQ(tipoDe(bea, kPrimer + 12), manana);
    EXPECT_EQ(celda(2, 12), QString());
    EXPECT_EQ(h->rejilla()->filaActual(), 1);
    EXPECT_EQ(h->rejilla()->diaActual(), 12);
    EXPECT_EQ(bloque(), std::tuple(1, 2, 12, 12));
}

// A block drawn with the pointer from the top left towards the bottom right
// ends with its top left corner the current cell: the day label names it.
TEST_F(OperacionesRegistradasTest, ADragEndsWithTheCurrentCellOnTheBlocksTopLeftCorner) {
    RejillaHorarios* g = h->rejilla();
    const auto centro = [&](int fila, int dia) { return g->visualRect(g->modelo()->index(fila, dia)).center(); };
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro(0, 3));
    const QString etiqueta4 = h->lblDia()->text();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro(1, 4));
    const QString etiqueta5 = h->lblDia()->text();
    ASSERT_NE(etiqueta4, etiqueta5);
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, centro(0, 3));
    QTest::mouseMove(g->viewport(), centro(1, 3));
    QTest::mouseMove(g->viewport(), centro(1, 4));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, centro(1, 4));
    const RejillaHorarios::Bloque b = g->bloque();
    ASSERT_EQ(std::tuple(b.fila1, b.fila2, b.dia1, b.dia2), std::tuple(0, 1, 3, 4));
    EXPECT_EQ(g->filaActual(), 0);
    EXPECT_EQ(g->diaActual(), 3);
    EXPECT_EQ(h->lblDia()->text(), etiqueta4);
}

// A click after "Seleccionar todo" makes the clicked cell the current one,
// not the corner of the block it replaces: a cut then takes that cell alone.
TEST_F(OperacionesRegistradasTest, AClickAfterSelectingAllMakesTheClickedCellCurrent) {
    RejillaHorarios* g = h->rejilla();
    h->SeleccionarTodo();
    ASSERT_FALSE(g->bloque().unaCelda());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->modelo()->index(1, 4)).center());
    EXPECT_EQ(g->filaActual(), 1);
    EXPECT_EQ(g->diaActual(), 4);
    const RejillaHorarios::Bloque b = g->bloque();
    EXPECT_EQ(std::tuple(b.fila1, b.fila2, b.dia1, b.dia2), std::tuple(1, 1, 4, 4));
}

TEST_F(OperacionesRegistradasTest, ColouringAsksAboveThreeHundredCellsAndMovesTheCurrentCell) {
    h->ponerColorElegido(0x0000FF);
    h->rejilla()->seleccionarBloque({0, 1, 2, 4});
    OperacionesHorarios::ejecutar(QStringLiteral("ColoreaSel"), *h);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    EXPECT_EQ(h->rejilla()->modelo()->datos().celda(1, 3).colorModo, 0x0000FF);
    EXPECT_EQ(h->rejilla()->filaActual(), 1);
    EXPECT_EQ(h->rejilla()->diaActual(), 5);
    // The whole grid: 4 rows x 31 days is under the limit; add rows above it.
    for (int i = 0; i < 7; ++i) empresa.empleado(QStringLiteral("Z%1").arg(i));
    h->RellenarFlxGrdHor();
    h->SeleccionarTodo();
    Respuestas::instancia().encolar(Msg::No);
    glbModificado = false;
    OperacionesHorarios::ejecutar(QStringLiteral("ColoreaSel"), *h);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Está intentando colorear 341 celdas.")));
    EXPECT_FALSE(glbModificado);
    EXPECT_EQ(db->valor("SELECT count(*) FROM DiaEmple WHERE Color = 255").toInt(), 6);
    // Automático: back to none, the comment's record kept.
    h->rejilla()->seleccionarBloque({0, 1, 0, 30});
    OperacionesHorarios::ejecutar(QStringLiteral("ColorAutoSel"), *h);
    EXPECT_EQ(db->valor("SELECT count(*) FROM DiaEmple WHERE Color IS NOT NULL").toInt(), 0);
    EXPECT_EQ(h->rejilla()->modelo()->datos().celda(1, 3).colorModo, 0);
    EXPECT_TRUE(h->rejilla()->modelo()->datos().celda(0, 1).comentario());
}

} // namespace
