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
#include <QToolBar>
#include <utility>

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

// "&Revisa Ya!", "Im&primir..." and the print button open as the main window
// has its items: off while the main window's are off, on while they are on.
TEST_F(AperturaSemanalTest, ItsItemsFollowTheMainWindowAtOpening) {
    Principal principal;
    principal.show();
    for (const bool activo : {false, true}) {
        principal.accion(QStringLiteral("mnuRevisaYa"))->setEnabled(activo);
        principal.accion(QStringLiteral("mnuImprimir"))->setEnabled(activo);
        principal.ejecutarComando(QStringLiteral("mnuSemanal"));
        auto* s = dynamic_cast<SemanalExcel*>(RegistroVistas::instancia().buscar(QStringLiteral("SemanalExcel")));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->menus()->accion(QStringLiteral("mnuRevisaYa"))->isEnabled(), activo);
        EXPECT_EQ(s->menus()->accion(QStringLiteral("mnuImprimirHor"))->isEnabled(), activo);
        EXPECT_EQ(s->barra()->findChild<QAction*>(QStringLiteral("Imprimir"))->isEnabled(), activo);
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

// The weekly grid's own menus and buttons: the Edición items in their order,
// the text export of all shifts only, the captions where this copy of the
// program's menus reads otherwise, and the buttons' tips.
TEST_F(AperturaSemanalTest, ItsMenusAndButtonsReadAsTheirOwn) {
    Principal principal;
    principal.show();
    principal.ejecutarComando(QStringLiteral("mnuSemanal"));
    auto* s = dynamic_cast<SemanalExcel*>(RegistroVistas::instancia().buscar(QStringLiteral("SemanalExcel")));
    ASSERT_NE(s, nullptr);
    QStringList edicion;
    for (QAction* a : s->menusPropios().value(1)->actions()) edicion << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(edicion, (QStringList{"Copiar", "Cortar", "Pegar", "Intercambiar turnos", "-", "&Editar turno",
                                    "Eliminar turno", "Eliminar todos los tunos", "-",
                                    "Introducir o editar comentario ...", "Elimi&nar comentario", "-",
                                    "&Ir a fecha ...", "-", "Sin colores", "Colores Dpto. trabajado",
                                    "Colores de usuario", "&Colorear Tipos de Turno", "-", "&Mostrar todos", "-",
                                    "Ordenar"}));
    QStringList exportar;
    for (QAction* a : s->menus()->accion(QStringLiteral("mnuExportar"))->menu()->actions()) exportar << a->text();
    EXPECT_EQ(exportar, QStringList{"&Todos los turnos"});
    for (const auto& [item, texto] : {std::pair{"mnuCopiasSeg", "&Copias de Seguridad ..."},
                                      std::pair{"mnuEstadisticasM", "E&stadisticas"},
                                      std::pair{"mnuHerrColorTipos", "Definir colores Tipos de Turno"},
                                      std::pair{"mnuTutoriales", "Videos-&Tutoriales en la Web"}})
        EXPECT_EQ(s->menus()->accion(QLatin1String(item))->text(), QString::fromUtf8(texto)) << item;
    const std::pair<const char*, const char*> tips[] = {
        {"Imprimir", "Imprimir el cuadrante semanal"},
        {"AutoGen", "Generación de cuadrantes"},
        {"Excel", "Exportar a una hoja de Excel"},
        {"Copiar", "Copiar el turno activo"},
        {"Pegar", "Pegar el turno activo"},
        {"Cortar", "Copiar y eliminar el turno activo"},
        {"Intercambiar", "Intercambiar turnos"},
        {"Turno", "Introducir o editar el turno seleccionado"},
        {"Eliminar", "Eliminar el turno seleccionado"},
        {"Coment", "Insertar un comentario"},
        {"IrFecha", "Ir a la fecha indicada"},
    };
    for (const auto& [clave, tip] : tips)
        EXPECT_EQ(s->barra()->findChild<QAction*>(QLatin1String(clave))->toolTip(), QString::fromUtf8(tip)) << clave;
    EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("RevisarPuestos"))->toolTip(),
              QStringLiteral("Revisa los puestos mínimos diarios"));
}

} // namespace
