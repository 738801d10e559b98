// The main window's menu bar while a view shows its own menus there: each
// Alt+letter opens the view's menu at the first press.

#include "EmpresaPrueba.h"
#include "PrincipalAbierto.h"
#include "grids/monthly/RegistroCuadranteMensual.h"
#include "shifttypes/RegistroTiposTurno.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(BarraMenus, AltAndALetterOpenTheViewsMenuAtTheFirstPress) {
    registrarTiposTurno();
    registrarCuadranteMensual();
    EmpresaPrueba empresa;
    PrincipalAbierto abierto(empresa.ruta());
    abierto.menu("mnuHorarios");
    QWidget* vista = PrincipalAbierto::vista("Horarios");
    ASSERT_NE(vista, nullptr);
    QMenuBar* barra = abierto.principal().menuBar();
    // What stands on the bar: the view's menus only.
    QStringList titulos;
    for (const QAction* a : barra->actions())
        if (a->isVisible()) titulos << a->text();
    EXPECT_EQ(titulos.count(QStringLiteral("&Formularios")), 1) << titulos.join(u' ').toStdString();
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        QApplication::setActiveWindow(&abierto.principal());
        QTest::keyClick(&abierto.principal(), Qt::Key_F, Qt::AltModifier);
        QApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "Alt+F opened nothing";
        EXPECT_EQ(menu->title(), QStringLiteral("&Formularios"));
        EXPECT_TRUE(barra->actions().contains(menu->menuAction()));
        menu->close();
        QApplication::processEvents();
    }
}

} // namespace
