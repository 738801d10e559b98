/*
 * Checks which action each menu item gets in each state of the program, and when those states are
 * applied. The first tests ask the state objects directly, item by item, against one table. The
 * fixture then replaces the function that applies a state with one that records it, so the last
 * test can see which state HabilitaMenus and MenuNada send.
 */
#include "companyfiles/MenusEstados.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/UtilidadesColecciones.h"

#include <gtest/gtest.h>

namespace {

using Menus::Accion;

// The action of each named item in each state: no company, employees only,
// full (with a printer), full without a printer.
struct Fila {
    const char* item;
    Accion nada, solo, completo, sinImpresora;
};

// One-letter names keep each table row on one line, with one column per state. R leaves the
// decision to the rule for recent files, tested apart.
constexpr Accion H = Accion::Habilitar;
constexpr Accion D = Accion::Deshabilitar;
constexpr Accion S = Accion::SinCambio;
constexpr Accion R = Accion::SegunRecientes;

const Fila Tabla[] = {
    {"mnuArchivo", H, H, H, H},
    {"mnuNuevaEmpresa", H, H, H, H},
    {"mnuAbrir", H, H, H, H},
    {"mnuRec", R, R, R, R},
    {"mnuMRU", S, S, H, H},
    {"mnuImportar", D, H, H, H},
    {"mnuImpEmple", D, H, H, H},
    {"mnuSalir", H, H, H, H},
    {"mnuEmpleadosM", D, H, H, H},
    {"mnuNuevoEmple", D, H, H, H},
    {"mnuAyuda0", H, H, H, H},
    {"mnuAyuda", H, H, H, H},
    {"mnuTutoriales", H, H, H, H},
    {"mnuSugerencias", H, H, H, H},
    {"mnuAcerca", H, H, H, H},
    {"mnuImprimir", D, D, H, D},
    {"mnuEdicion", D, D, S, S},
    {"mnuRevisaYa", S, S, S, S},
    // every other control
    {"mnuGuardar", D, D, H, H},
    {"mnuFichas", D, D, H, H},
    {"mnuListado", D, D, H, H},
    {"mnuImpFestivos", D, D, H, H},
    {"StatusBar1", D, D, H, H},
    {"ProgressBar1", D, D, H, H},
};

TEST(MenusEstadosTest, EachStateSetsEachItemAsTheTableSays) {
    const Menus::EstadoMenus nada = Menus::EstadoMenuNada();
    const Menus::EstadoMenus solo = Menus::EstadoMenuSoloEmpleados();
    const Menus::EstadoMenus completo = Menus::EstadoMenuCompleto(true);
    const Menus::EstadoMenus sinImpresora = Menus::EstadoMenuCompleto(false);
    // The four states are built once and asked for each row; the trace names the item when a
    // column does not match.
    for (const Fila& f : Tabla) {
        const QString n = QString::fromLatin1(f.item);
        SCOPED_TRACE(f.item);
        EXPECT_EQ(nada.para(n), f.nada);
        EXPECT_EQ(solo.para(n), f.solo);
        EXPECT_EQ(completo.para(n), f.completo);
        EXPECT_EQ(sinImpresora.para(n), f.sinImpresora);
    }
}

TEST(MenusEstadosTest, RecentFilesMenuRule) {
    EXPECT_FALSE(Menus::RecientesHabilitado({QString()}));
    EXPECT_TRUE(Menus::RecientesHabilitado({QStringLiteral("/e/a.kvn")}));
    // Items, but none with anything to show: an empty submenu is not offered.
    EXPECT_FALSE(Menus::RecientesHabilitado({QString(), QString(), QString(), QString(), QString()}));
    EXPECT_FALSE(Menus::RecientesHabilitado({}));
    // One entry with a path is enough, wherever it stands in the list.
    EXPECT_TRUE(Menus::RecientesHabilitado({QString(), QStringLiteral("/e/b.kvn")}));
}

class Aplicados : public ::testing::Test {
protected:
    void SetUp() override {
        // The applier is global and holds a pointer to this fixture, so TearDown has to remove it
        // before the fixture goes away.
        Menus::ponerAplicadorMenus([this](const Menus::EstadoMenus& e) { estados.push_back(e); });
        Menus::ponerHayImpresora([] { return false; });
    }
    void TearDown() override {
        Menus::ponerAplicadorMenus({});
        Menus::ponerHayImpresora({});
        glbColEmpl.Clear();
    }
    std::vector<Menus::EstadoMenus> estados;
};

TEST_F(Aplicados, FullMenusWithoutEmployeesGiveTheEmployeesOnlyState) {
    EmpresaPrueba empresa;
    empresa.abrirComoConexion();
    // HabilitaMenus goes by the collection of employees, so the collection is rebuilt after each
    // change to the company. Empty it gives SoloEmpleados; with Ana it gives Completo.
    Utilidades::NuevaColEmpl();
    Menus::HabilitaMenus();
    ASSERT_EQ(estados.size(), 1u);
    EXPECT_EQ(estados[0].estado, Menus::EstadoMenu::SoloEmpleados);

    empresa.empleado(QStringLiteral("Ana"));
    Utilidades::NuevaColEmpl();
    Menus::HabilitaMenus();
    ASSERT_EQ(estados.size(), 2u);
    EXPECT_EQ(estados[1].estado, Menus::EstadoMenu::Completo);
    // The fixture reports no printer, so printing stays disabled even in the full state.
    EXPECT_EQ(estados[1].para(QStringLiteral("mnuImprimir")), Accion::Deshabilitar);

    Menus::MenuNada();
    EXPECT_EQ(estados.back().estado, Menus::EstadoMenu::Nada);
}

} // namespace
