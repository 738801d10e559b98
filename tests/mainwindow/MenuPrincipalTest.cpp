// The menu tree of the main window and its three states.

#include "mainwindow/MenuPrincipal.h"
#include "EntornoPrueba.h"
#include "companyfiles/MenusEstados.h"
#include "core/UtilidadesColecciones.h"
#include "mainwindow/Principal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

QStringList titulos(const QList<QAction*>& acciones) {
    QStringList r;
    for (QAction* a : acciones)
        r << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return r;
}

TEST(MenuPrincipalTest, BarAndMenusInOrderWithCaptions) {
    Principal p;
    EXPECT_EQ(titulos(p.menuBar()->actions()),
              (QStringList{"&Archivo", "&Edición", "&Formularios", "&Tipos de Turno", "Em&pleados",
                           "A&nálisis", "RatonDcho", "&Herramientas", "&Ventana", "Ay&uda"}));
    EXPECT_FALSE(p.accion("MnusRatonDcho")->isVisible());
    EXPECT_FALSE(p.accion("mnuEdicion")->isEnabled());
    auto* archivo = MenuPrincipal::menu(p.menuBar(), "mnuArchivo");
    EXPECT_EQ(titulos(archivo->actions()), (QStringList{"&Nueva Empresa",
                                                        "&Abrir Empresa",
                                                        "&Guardar",
                                                        "Guardar como ...",
                                                        "Versión guar&dada",
                                                        "&Recientes",
                                                        "-",
                                                        "Establecer contrase&ña",
                                                        "&Copias de Seguridad ...",
                                                        "-",
                                                        "Com&binar con...",
                                                        "Di&vidir",
                                                        "-",
                                                        "&Exportar a texto",
                                                        "Exportar a &HTML",
                                                        "Expor&tar a Access",
                                                        "Exportar ca&lendario",
                                                        "Exportar a E&xcel",
                                                        "&Importar",
                                                        "-",
                                                        "Im&primir ...",
                                                        "-",
                                                        "Pr&opiedades ...",
                                                        "-",
                                                        "&Salir"}));
    EXPECT_EQ(titulos(MenuPrincipal::menu(p.menuBar(), "mnuWindow")->actions()),
              (QStringList{"&Cascada", "Mosaico &horizontal", "&Mosaico vertical"}));
    EXPECT_EQ(p.accion("mnuAyuda")->text(), "Ay&uda" + QString(28, ' ') + "F1");
    EXPECT_TRUE(p.accion("mnuAyuda")->shortcut().isEmpty());
    EXPECT_EQ(titulos(MenuPrincipal::menu(p.menuBar(), "mnuFrmAnualDcho")->actions()).size(), 13);
}

TEST(MenuPrincipalTest, ShortcutsAndDesignStates) {
    Principal p;
    const std::pair<const char*, const char*> atajos[] = {{"mnuNuevaEmpresa", "Ctrl+N"},
                                                          {"mnuGuardar", "Ctrl+G"},
                                                          {"mnuImprimir", "Ctrl+P"},
                                                          {"mnuProps", "F3"},
                                                          {"mnuSalir", "Ctrl+Q"},
                                                          {"mnuEliminarTurno", "Del"},
                                                          {"mnuEliminarTodo", "Shift+Del"},
                                                          {"mnuComent", "Ctrl+K"},
                                                          {"mnuIrFecha", "Ctrl+F"},
                                                          {"mnuHorarios", "Ctrl+H"},
                                                          {"mnuSemanal", "Ctrl+S"},
                                                          {"mnuAnualM", "Ctrl+A"},
                                                          {"mnuMensual", "Ctrl+M"},
                                                          {"mnuTurnEmplDia", "Ctrl+D"},
                                                          {"mnuIntroducirTurno", "Ctrl+I"},
                                                          {"mnuVerTiposDia", "Ctrl+T"},
                                                          {"mnuFichaEmpl", "Ctrl+E"},
                                                          {"mnuEstadisticasM", "F6"},
                                                          {"mnuGrafGral", "F8"},
                                                          {"mnuRevisaYa", "Ctrl+R"},
                                                          {"mnuCalc", "F4"},
                                                          {"mnuActualizar", "F5"},
                                                          {"mnuOpciones", "Ctrl+O"},
                                                          {"mnuWindowCascade", "Ctrl+F7"},
                                                          {"mnuWindowTileHorizontal", "Ctrl+F8"},
                                                          {"mnuWindowTileVertical", "Ctrl+F9"}};
    for (const auto& [nombre, atajo] : atajos)
        EXPECT_EQ(p.accion(nombre)->shortcut(), QKeySequence(QString::fromLatin1(atajo))) << nombre;
    EXPECT_FALSE(p.accion("mnuPegar")->isEnabled());
    EXPECT_FALSE(p.accion("mnuDes")->isVisible());
    EXPECT_TRUE(p.accion("mnuSinColores")->isChecked());
    EXPECT_FALSE(p.accion("mnuColoresTipos")->isEnabled());
    EXPECT_FALSE(p.accion("mnuEstadisticasDetEmpleDcho")->isEnabled());
}

TEST(MenuPrincipalTest, TheThreeMenuStates) {
    Principal p;
    Menus::ponerHayImpresora([] { return false; });
    Menus::MenuNada();
    const char* nada[] = {"mnuArchivo",    "mnuNuevaEmpresa", "mnuAbrir",
                          "mnuSalir",      "mnuAyuda0",       "mnuAyuda",
                          "mnuTutoriales", "mnuSugerencias",  "mnuAcerca"};
    for (QAction* a : p.findChildren<QAction*>()) {
        if (a->isSeparator() || a->objectName().isEmpty() || a->objectName() == "mnuMRU" ||
            a->objectName() == "mnuRevisaYa" || a->objectName() == "mnuRec")
            continue;
        const bool esperado = std::any_of(std::begin(nada), std::end(nada),
                                          [&](const char* n) { return a->objectName() == n; });
        EXPECT_EQ(a->isEnabled(), esperado) << a->objectName().toStdString();
    }
    Menus::MenuSoloEmpleados();
    EXPECT_TRUE(p.accion("mnuNuevoEmple")->isEnabled());
    EXPECT_TRUE(p.accion("mnuImpEmple")->isEnabled());
    EXPECT_FALSE(p.accion("mnuFichaEmpl")->isEnabled());
    EXPECT_FALSE(p.accion("mnuImpFest")->isEnabled());
    glbColEmpl.Add(QStringLiteral("1"), FilaEmpleado{});
    Menus::HabilitaMenus();
    EXPECT_TRUE(p.accion("mnuFichaEmpl")->isEnabled());
    EXPECT_TRUE(p.accion("mnuPegar")->isEnabled());
    EXPECT_TRUE(p.accion("mnuCrearFest")->isEnabled());
    EXPECT_FALSE(p.accion("mnuImprimir")->isEnabled()); // no printer
    EXPECT_FALSE(p.accion("mnuEdicion")->isEnabled());  // left to the annual grid
    EXPECT_FALSE(p.accion("mnuRevisaYa")->isEnabled());
    glbColEmpl.Clear();
    Menus::ponerHayImpresora({});
}

} // namespace
