// Holidays dragged out of the holidays window and dropped on the employee
// list or the employee card, both opened by their menu commands in the real
// main window, go back to the holidays window.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "FestivosFalsos.h"
#include "core/Globales.h"
#include "core/VariosFestivos.h"
#include "employees/FrmPrincipalEmpleados.h"
#include "employees/RegistroEmpleados.h"
#include "employees/TablaColumnaFija.h"
#include "employees/frmDetallesEmpleados.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Installs a fake holidays object that records calls, then opens the real windows over a company
// with two employees.
class FestivosEnEmpleados : public ::testing::Test {
protected:
    void SetUp() override {
        glbOpciones = TipoOpciones{};
        empresa.abrirComoConexion();
        empresa.empleado(QStringLiteral("Ana"));
        empresa.empleado(QStringLiteral("Bea"));
        registrarEmpleados();
        principal = std::make_unique<Principal>();
        principal->show();
        // Registers the address of a member, so `TearDown` must withdraw it before the fixture is
        // destroyed.
        ponerDiasFestivos(&festivos);
    }
    void TearDown() override {
        ponerDiasFestivos(nullptr);
        // The registered views are emptied while the main window still exists.
        RegistroVistas::instancia().vaciar();
        principal.reset();
    }
    // Returns null when the view is not registered or is of another class, so callers check the
    // pointer.
    template <typename V> V* abrir(const char* menu, const char* clase) {
        principal->accion(QLatin1String(menu))->trigger();
        return dynamic_cast<V*>(RegistroVistas::instancia().buscar(QLatin1String(clase)));
    }

    EmpresaPrueba empresa;
    std::unique_ptr<Principal> principal;
    FestivosFalsos festivos;
};

TEST_F(FestivosEnEmpleados, TheWindowsTheirGridsAndToolBarsHandHolidaysBack) {
    auto* lista = abrir<FrmPrincipalEmpleados>("mnuEmpleados", "FrmPrincipalEmpleados");
    auto* ficha = abrir<frmDetallesEmpleados>("mnuFichaEmpl", "frmDetallesEmpleados");
    ASSERT_NE(lista, nullptr);
    ASSERT_NE(ficha, nullptr);
    // The frozen column is a view of its own with its own viewport, so a drop there has to be
    // handled separately.
    auto* tabla = qobject_cast<TablaColumnaFija*>(lista->DGrid());
    ASSERT_NE(tabla, nullptr);
    // Drops on a table arrive at its viewport, which is why the viewports are listed rather than
    // the tables.
    const std::pair<const char*, QWidget*> destinos[] = {
        {"list window", lista},
        {"list grid", tabla->viewport()},
        {"list fixed column", tabla->fija()->viewport()},
        {"list tool bar", lista->findChild<QToolBar*>(QStringLiteral("Toolbar1"))},
        {"card window", ficha},
        {"card courses", ficha->rejillaCursos()->viewport()},
        {"card tool bar", ficha->findChild<QToolBar*>()},
    };
    const std::unique_ptr<QMimeData> arbol(ArrastreFestivos::datos(QStringLiteral("TV")));
    const std::unique_ptr<QMimeData> lista1(ArrastreFestivos::datos(QStringLiteral("List1Fest")));
    QMimeData texto;
    texto.setText(QStringLiteral("Navidad"));
    for (const auto& [nombre, w] : destinos) {
        ASSERT_NE(w, nullptr) << nombre;
        // Cleared for each target, so a call left by the previous one cannot hide a missing one.
        festivos.llamadas.clear();
        EXPECT_TRUE(soltarSobre(w, arbol.get())) << nombre;
        EXPECT_TRUE(soltarSobre(w, lista1.get())) << nombre;
        EXPECT_FALSE(soltarSobre(w, &texto)) << nombre; // not a holiday: not taken
        // Each source gives one call, in drop order: "TV" stays "TV" and "List1Fest" is recorded
        // as "ListView". The plain text adds nothing.
        EXPECT_EQ(festivos.llamadas, (QStringList{"TV", "ListView"})) << nombre;
    }
}

} // namespace
