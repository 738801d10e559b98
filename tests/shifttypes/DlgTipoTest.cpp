/*
 * Checks the shift type chooser: how it lists types, what it does on accepting and how it turns
 * stored ranges into minutes for the generator. The global glbModoDlgTipo selects the use and is
 * set before each dialog is built. Accepting then either leaves the chosen id in a global and runs
 * the filter action, or passes the ticked types to the generator action.
 */
#include "shifttypes/DlgTipo.h"
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "mainwindow/AyudaContextual.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// The four types cover the ways a range can meet midnight: crossing it, ending on it, lasting from
// midnight to midnight, and two ranges that stay within the day.
class DlgTipoTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        noche = empresa.tipoTurno(QStringLiteral("NO"), {{h(22), h(6)}});
        tarde = empresa.tipoTurno(QStringLiteral("TA"), {{h(18), 0}}, QStringLiteral("Tarde"));
        dia = empresa.tipoTurno(QStringLiteral("DC"), {{0, 0}});
        partido = empresa.tipoTurno(QStringLiteral("PA"), {{h(14), h(18)}, {h(8), h(12)}});
        Respuestas::instancia().limpiar();
    }
    EmpresaPrueba empresa;
    int noche = 0, tarde = 0, dia = 0, partido = 0;
};

TEST_F(DlgTipoTest, EntregaAlGeneradorConTramosPasadaMedianoche) {
    // An end that is not after its start belongs to the next day and gains 1440 minutes: 22:00 to
    // 06:00 is 1320 to 360 + 1440 = 1800, and 0 to 0 becomes the full day 0 to 1440. Five ids go
    // in and four come out, in the order asked for, because the absence is dropped.
    const auto r = DlgTipo::PasaTiposAGenTurnos({noche, tarde, dia, 2 /* absence: no ranges */, partido});
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].tramos, (std::vector<std::pair<int, int>>{{1320, 1800}}));
    EXPECT_EQ(r[1].tramos, (std::vector<std::pair<int, int>>{{1080, 1440}}));
    EXPECT_EQ(r[1].nombre, QStringLiteral("Tarde"));
    EXPECT_EQ(r[2].tramos, (std::vector<std::pair<int, int>>{{0, 1440}}));
    EXPECT_EQ(r[3].tramos, (std::vector<std::pair<int, int>>{{480, 720}, {840, 1080}}));
    EXPECT_EQ(r[3].tipoDia, QStringLiteral("PA"));
    EXPECT_EQ(DlgTipo::TextoTramos(tarde), QStringLiteral("18:00   a   24:00\r\n"));
}

TEST_F(DlgTipoTest, ModosListasYAceptar) {
    // Modes 2 and 3 leave the absences out.
    EXPECT_EQ(DlgTipo::Tipos(0).size(), DlgTipo::Tipos(2).size() + 4);
    glbModoDlgTipo = 0;
    int filtrado = 0;
    DlgTipo::ponerAccionFiltrar([&] { ++filtrado; });
    DlgTipo dlg;
    EXPECT_FALSE(dlg.Aceptar()); // nothing chosen: stays open
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Ha de chequear al menos un tipo de turno.")));
    // Rows carry the type id in Qt::UserRole, so the row is found by id and not by its text or
    // position.
    for (int i = 0; i < dlg.LB()->count(); ++i)
        if (dlg.LB()->item(i)->data(Qt::UserRole).toInt() == tarde) dlg.LB()->setCurrentRow(i);
    EXPECT_TRUE(dlg.LB()->currentItem()->text().startsWith(QStringLiteral("TA ")));
    EXPECT_TRUE(dlg.LB()->currentItem()->text().endsWith(QStringLiteral("Tarde")));
    EXPECT_TRUE(dlg.Aceptar());
    EXPECT_EQ(glbIdTipoDiaElegido, tarde);
    // The rejected attempt above must not have run the action, so the count is 1 and not 2.
    EXPECT_EQ(filtrado, 1);

    // Mode 2 hands the ticked types to the generator.
    glbModoDlgTipo = 2;
    std::vector<TipoParaGenerador> recibidos;
    DlgTipo::ponerAccionGenerador([&](const std::vector<TipoParaGenerador>& t) { recibidos = t; });
    DlgTipo gen;
    // In this mode the tick decides, not the current row as in mode 0.
    for (int i = 0; i < gen.LB()->count(); ++i)
        if (gen.LB()->item(i)->data(Qt::UserRole).toInt() == noche) gen.LB()->item(i)->setCheckState(Qt::Checked);
    EXPECT_TRUE(gen.Aceptar());
    ASSERT_EQ(recibidos.size(), 1u);
    EXPECT_EQ(recibidos[0].idTipoDia, noche);
}

// F1 in the chooser opens the page its help button opens, one per use.
TEST_F(DlgTipoTest, F1AbreLaPaginaDelBotonDeAyudaDeCadaModo) {
    // Indexed by mode, so the order matters: mode 2, for instance, must give 1156.
    const int paginas[] = {1048, 1078, 1156, 1230};
    for (int modo = 0; modo < 4; ++modo) {
        glbModoDlgTipo = modo;
        DlgTipo dlg;
        // The context is asked of the list inside the dialog, not of the dialog itself.
        EXPECT_EQ(AyudaContextual::ContextoDe(dlg.LB()), paginas[modo]) << modo;
    }
    // The mode is global and would otherwise stay at 3 for whatever runs next.
    glbModoDlgTipo = 0;
}

} // namespace
