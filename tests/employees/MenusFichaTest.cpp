// The employee card gives the main window its menu state whenever it becomes
// the active window, not only when it first shows.

#include "EmpresaPrueba.h"
#include "PrincipalAbierto.h"
#include "companyfiles/MenusEstados.h"
#include "employees/RegistroEmpleados.h"
#include "mainwindow/RegistroVistas.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

QMdiSubWindow* ventanaDe(Principal& p, const QString& clase) {
    for (QMdiSubWindow* s : p.mdi()->subWindowList()) {
        IVista* v = RegistroVistas::instancia().deWidget(s->widget());
        if (v && v->nombreClase() == clase) return s;
    }
    return nullptr;
}

TEST(MenusFichaTest, EveryActivationOfTheCardSetsTheMenus) {
    Respuestas::instancia().limpiar();
    registrarEmpleados();
    EmpresaPrueba empresa;
    empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Sala"));
    empresa.empleado(QStringLiteral("Bea"), QStringLiteral("Cocina"));
    PrincipalAbierto abierto(empresa.ruta());
    Principal& p = abierto.principal();
    QAction* mensual = p.accion(QStringLiteral("mnuMensual")); // a command of the full menus only
    ASSERT_NE(mensual, nullptr);

    abierto.menu("mnuFichaEmpl");
    QMdiSubWindow* ficha = ventanaDe(p, QStringLiteral("frmDetallesEmpleados"));
    ASSERT_NE(ficha, nullptr);
    EXPECT_TRUE(mensual->isEnabled());
    abierto.menu("mnuEmpleados");
    QMdiSubWindow* lista = ventanaDe(p, QStringLiteral("FrmPrincipalEmpleados"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(p.mdi()->activeSubWindow(), lista);

    // Something else left the employee-only menus while the card was behind.
    Menus::MenuSoloEmpleados();
    ASSERT_FALSE(mensual->isEnabled());
    p.mdi()->setActiveSubWindow(ficha);
    QApplication::processEvents();
    EXPECT_TRUE(mensual->isEnabled()); // the card has two employees: full menus
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << Respuestas::instancia().textos().join('|').toStdString();
}

} // namespace
