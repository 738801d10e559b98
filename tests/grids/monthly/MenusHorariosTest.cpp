#include "FixtureHorarios.h"
#include "companyfiles/MenusRecientes.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/RegistroCuadranteMensual.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "options/RegistroOpciones.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

class MenusHorariosTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        ajustesDeVentana();
        registrarCuadranteMensual();
        registrarOpciones();
        principal = std::make_unique<Principal>();
        principal->show();
        principal->activateWindow();
        (void)QTest::qWaitForWindowActive(principal.get(), 2000);
    }
    void TearDown() override {
        RegistroVistas::instancia().vaciar();
        principal.reset();
        Menus::EscribirListaMRU({});
    }
    Horarios* abrir() {
        principal->ejecutarComando(QStringLiteral("mnuHorarios"));
        return dynamic_cast<Horarios*>(RegistroVistas::instancia().buscar(QStringLiteral("Horarios")));
    }
    // A menu of the grid's own bar, or a submenu of one.
    static QMenu* menu(Horarios& h, const char* nombre) {
        for (QMenu* m : h.menusPropios()) {
            if (m->objectName() == QLatin1String(nombre)) return m;
            for (QAction* a : m->actions())
                if (a->menu() && a->menu()->objectName() == QLatin1String(nombre)) return a->menu();
        }
        return nullptr;
    }
    std::unique_ptr<Principal> principal;
};

// Archivo › Recientes of the grid's own menu is off while the list holds no
// company, as the main window's is, and on once it holds one.
TEST_F(MenusHorariosTest, RecientesIsOffWhileTheListIsEmpty) {
    Menus::EscribirListaMRU({});
    Horarios* h = abrir();
    ASSERT_NE(h, nullptr);
    QMenu* archivo = menu(*h, "mnuArchivo");
    QMenu* recientes = menu(*h, "mnuRec");
    ASSERT_TRUE(archivo && recientes);
    emit archivo->aboutToShow();
    EXPECT_FALSE(recientes->menuAction()->isEnabled());

    Menus::EscribirListaMRU({QStringLiteral("/tmp/una.kvn"), QStringLiteral("/tmp/otra.kvn")});
    emit archivo->aboutToShow();
    EXPECT_TRUE(recientes->menuAction()->isEnabled());
}

// Ctrl+O in the grid runs the one command its menu lists for it, Opciones,
// and nothing else.
TEST_F(MenusHorariosTest, CtrlOOpensTheOptions) {
    Horarios* h = abrir();
    ASSERT_NE(h, nullptr);
    QStringList abiertos;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            abiertos << d->objectName();
            d->close();
        }
    });
    espera.start();
    QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : h;
    QTest::keyClick(foco, Qt::Key_O, Qt::ControlModifier);
    QTest::qWait(100);
    espera.stop();
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("frmOpciones")});
}

} // namespace
