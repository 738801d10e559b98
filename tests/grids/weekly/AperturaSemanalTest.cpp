#include "FixtureSemanal.h"
#include "grids/monthly/RegistroCuadranteMensual.h"
#include "grids/weekly/MenusSemanal.h"
#include "grids/weekly/RegistroCuadranteSemanal.h"
#include "grids/weekly/SemanalExcel.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QMenu>

namespace {

class AperturaSemanalTest : public FixtureSemanal {
protected:
    void SetUp() override {
        FixtureSemanal::SetUp();
        registrarCuadranteSemanal();
        registrarCuadranteMensual();
    }
    void TearDown() override { RegistroVistas::instancia().vaciar(); }
};

// The main window's Formularios › Semanal opens the one weekly grid, with its
// own menus; the Semanal item of those menus is off, Horarios on.
TEST_F(AperturaSemanalTest, FormulariosSemanalOpensTheWeeklyGridWithItsOwnMenus) {
    Principal principal;
    principal.show();
    principal.ejecutarComando(QStringLiteral("mnuSemanal"));
    IVista* v = RegistroVistas::instancia().buscar(QStringLiteral("SemanalExcel"));
    ASSERT_NE(v, nullptr);
    auto* s = dynamic_cast<SemanalExcel*>(v);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->PrimerLunes(), kPrimer);
    QStringList titulos;
    for (QMenu* m : v->menusPropios()) titulos << m->title();
    EXPECT_EQ(titulos.value(1), "&Edición");
    EXPECT_EQ(v->menusPropios().value(1)->objectName(), "mnuEdicionSem");
    EXPECT_FALSE(s->menus()->accion(QStringLiteral("mnuSemanal"))->isEnabled());
    EXPECT_TRUE(s->menus()->accion(QStringLiteral("mnuHorarios"))->isEnabled());
    // A second opening finds the same window.
    principal.ejecutarComando(QStringLiteral("mnuSemanal"));
    EXPECT_EQ(RegistroVistas::instancia().buscar(QStringLiteral("SemanalExcel")), v);
}

// "&Revisa Ya!" opens as the main window has it: off until a review of the
// rules has run, on after.
TEST_F(AperturaSemanalTest, RevisaYaFollowsTheMainWindow) {
    Principal principal;
    principal.show();
    for (const bool activo : {false, true}) {
        principal.accion(QStringLiteral("mnuRevisaYa"))->setEnabled(activo);
        principal.ejecutarComando(QStringLiteral("mnuSemanal"));
        auto* s = dynamic_cast<SemanalExcel*>(RegistroVistas::instancia().buscar(QStringLiteral("SemanalExcel")));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->menus()->accion(QStringLiteral("mnuRevisaYa"))->isEnabled(), activo);
        RegistroVistas::instancia().vaciar();
    }
}

// Over a maximized monthly grid the weekly grid opens maximized as well, and
// stays so: it fills the area, with no frame of its own to rearrange.
TEST_F(AperturaSemanalTest, OverAMaximizedMonthlyGridItOpensMaximized) {
    Principal principal;
    principal.resize(1000, 700);
    principal.show();
    principal.ejecutarComando(QStringLiteral("mnuHorarios"));
    auto* area = principal.findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    QMdiSubWindow* horarios = area->activeSubWindow();
    ASSERT_NE(horarios, nullptr);
    horarios->showMaximized();
    QApplication::processEvents();
    principal.ejecutarComando(QStringLiteral("mnuSemanal"));
    auto* s = dynamic_cast<SemanalExcel*>(RegistroVistas::instancia().buscar(QStringLiteral("SemanalExcel")));
    ASSERT_NE(s, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(s->parentWidget());
    ASSERT_NE(sub, nullptr);
    QTest::qWait(50);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->geometry(), area->viewport()->rect());
    EXPECT_EQ(area->activeSubWindow(), sub);
}

} // namespace
