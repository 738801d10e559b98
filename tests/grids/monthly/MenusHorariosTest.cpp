#include "FixtureHorarios.h"
#include "companyfiles/MenusRecientes.h"
#include "core/Imagenes.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/MenusHorarios.h"
#include "grids/monthly/RejillaHorarios.h"
#include "grids/monthly/RegistroCuadranteMensual.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "options/RegistroOpciones.h"
#include "outside/KVHor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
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

// The pop-up menu opens from the controls under the grid and the window's
// bare surface; the tool bars and what they hold, the day label, the filter
// label and the time bar open none.
TEST_F(MenusHorariosTest, ThePopUpOpensFromItsControlsOnly) {
    Horarios* h = abrir();
    ASSERT_NE(h, nullptr);
    auto* barra = h->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_NE(barra, nullptr);
    const struct {
        const char* que;
        QWidget* w;
        bool abre;
    } casos[] = {
        {"Label4", h->Label4(), true},
        {"ListDptos", h->ListDptos()->viewport(), true},
        {"Frame1", h->findChild<QWidget*>(QStringLiteral("Frame1")), true},
        {"Check1", h->Check1(1), true},
        {"cmdFlecha", h->findChild<QToolButton*>(QStringLiteral("cmdFlecha1")), true},
        {"Coment", h->Coment()->viewport(), true},
        {"window", h, true},
        {"Toolbar1", barra, false},
        {"Imprimir", barra->widgetForAction(h->findChild<QAction*>(QStringLiteral("Imprimir"))), false},
        {"Toolbar1b", h->findChild<QToolBar*>(QStringLiteral("Toolbar1b")), false},
        {"cmbOrdenar", h->cmbOrdenar(), false},
        {"lblDia", h->lblDia(), false},
        {"lblFiltro", h->lblFiltro(), false},
        {"KVHor1", h->KVHor1(), false},
    };
    QMenu* emergente = h->menus()->emergente();
    QTest::keyRelease(h->lblDia(), Qt::Key_Control); // no key held from before
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_NE(c.w, nullptr);
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), c.w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(c.w, &e);
        EXPECT_EQ(emergente->isVisible(), c.abre);
        emergente->hide();
    }
}

// The statistics item of the grid's own Análisis menu, accented.
TEST_F(MenusHorariosTest, TheStatisticsItemReadsAsWritten) {
    Horarios* h = abrir();
    ASSERT_NE(h, nullptr);
    QAction* a = h->menus()->accion(QStringLiteral("mnuEstadisticasM"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QStringLiteral("E&stadísticas"));
}

// Until the first change of mode the delete items keep their first
// captions; from then on they follow the mode.
TEST_F(MenusHorariosTest, TheDeleteItemsKeepTheirFirstCaptionsUntilTheModeChanges) {
    Horarios* h = abrir();
    ASSERT_NE(h, nullptr);
    const auto textos = [h] {
        return QStringList{h->menus()->accion(QStringLiteral("mnuEliminarTurno"))->text(),
                           h->menus()->accion(QStringLiteral("mnuEliminarHorariosDcho"))->text()};
    };
    EXPECT_EQ(textos(), (QStringList{"Eliminar turnos", "Eliminar turno-s"}));
    h->cmbIncidencias()->setCurrentIndex(1);
    EXPECT_EQ(textos(), (QStringList{"&Eliminar", "Eliminar"}));
    h->cmbIncidencias()->setCurrentIndex(0);
    EXPECT_EQ(textos(), (QStringList{"&Eliminar turnos", "Eliminar turnos"}));
}

// Ctrl+V pastes into the grid's current cell while the grid or a period
// arrow has the keyboard, and nowhere while the comment box has it. An arrow
// clicked takes the keyboard, so that a copy carried to another month is
// pasted there with Ctrl+V.
TEST_F(MenusHorariosTest, CtrlVPastesFromTheGridAndThePeriodArrows) {
    empresa.turno(ana, kPrimer, manana);
    Horarios* h = abrir();
    ASSERT_NE(h, nullptr);
    RejillaHorarios* g = h->rejilla();
    g->situar(0, 0);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    auto* flecha = h->findChild<QToolButton*>(QStringLiteral("cmdFlecha1"));
    ASSERT_NE(flecha, nullptr);
    const struct {
        const char* que;
        QWidget* foco;
        int dia;
        int esperado;
    } casos[] = {{"grid", g, 2, manana}, {"arrow", flecha, 3, manana}, {"comment", h->Coment(), 4, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        g->situar(1, c.dia);
        c.foco->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.foco);
        QTest::keyClick(c.foco, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(tipoDe(bea, kPrimer + c.dia), c.esperado);
    }

    // With the mouse: months as the unit, the arrow to February, Ctrl+V.
    g->situar(1, 5);
    QTest::mouseClick(h->Check1(1), Qt::LeftButton);
    QTest::mouseClick(flecha, Qt::LeftButton);
    ASSERT_EQ(glbPrimerDia, kPrimer + 31);
    EXPECT_EQ(QApplication::focusWidget(), flecha);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tipoDe(bea, kPrimer + 31 + g->diaActual()), manana);
}

} // namespace

namespace {

// The tool bar's buttons show their pictures, no captions; the staffing
// button too.
TEST_F(MenusHorariosTest, ToolButtonsShowPicturesOnly) {
    Horarios* h = abrir();
    ASSERT_NE(h, nullptr);
    auto* barra = h->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_NE(barra, nullptr);
    QStringList claves;
    for (QAction* a : barra->actions()) {
        if (a->isSeparator() || a->objectName().isEmpty()) continue;
        claves << a->objectName();
        auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a));
        ASSERT_NE(b, nullptr) << a->objectName().toStdString();
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << a->objectName().toStdString();
        EXPECT_FALSE(a->icon().pixmap(16, 16).isNull()) << a->objectName().toStdString();
    }
    EXPECT_EQ(claves.size(), 11); // with the staffing button on the second row, twelve
    auto* puestos = h->findChild<QToolButton*>(QStringLiteral("RevisarPuestos"));
    ASSERT_NE(puestos, nullptr);
    EXPECT_EQ(puestos->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(puestos->icon().pixmap(16, 16).isNull());
}

// Over the sort header, less its lowest 100 twips, the pointer is the arrow
// pointing down; anywhere else on the corner the default pointer.
TEST_F(MenusHorariosTest, TheSortHeaderShowsTheDownPointer) {
    Horarios* h = abrir();
    ASSERT_NE(h, nullptr);
    auto* rejilla = h->findChild<RejillaHorarios*>();
    ASSERT_NE(rejilla, nullptr);
    QWidget* esquina = rejilla->findChild<QAbstractButton*>();
    ASSERT_NE(esquina, nullptr);
    const auto mover = [&](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, esquina->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(esquina, &e);
    };
    mover({4, 2}); // the names' header: the sort header while the sort column is hidden
    ASSERT_EQ(esquina->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(esquina->cursor().pixmap().toImage(), Imagenes::Cargar(QStringLiteral("Abajo")).toImage());
    EXPECT_EQ(esquina->cursor().hotSpot(), QPoint(15, 29));
    mover({4, esquina->height() - 2}); // within the lowest 100 twips
    EXPECT_EQ(esquina->cursor().shape(), Qt::ArrowCursor);
    mover({4, 2});
    EXPECT_EQ(esquina->cursor().shape(), Qt::BitmapCursor);
}

} // namespace
