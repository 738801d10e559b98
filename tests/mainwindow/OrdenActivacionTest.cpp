// The activation of the main window's child windows: which window is active
// after one is minimised, restored or closed, and which control has the
// keyboard then.

#include "mainwindow/OrdenActivacion.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

void asentar() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

class OrdenActivacionTest : public ::testing::Test {
protected:
    void SetUp() override {
        principal = std::make_unique<QMainWindow>();
        area = new QMdiArea(principal.get());
        principal->setCentralWidget(area);
        orden = new OrdenActivacion(area);
        // The named control of each window: its table.
        orden->ponerControlInicial([](QWidget* c) -> QWidget* { return c->findChild<QTableWidget*>(); });
        principal->resize(900, 700);
        principal->show();
        principal->activateWindow();
        asentar();
    }
    // A window with a list first in its tab order and a table (its grid).
    QMdiSubWindow* abrir(const QString& nombre) {
        auto* contenido = new QWidget;
        contenido->setObjectName(nombre);
        auto* capas = new QVBoxLayout(contenido);
        capas->addWidget(new QListWidget(contenido));
        capas->addWidget(new QTableWidget(3, 3, contenido));
        QMdiSubWindow* sub = area->addSubWindow(contenido);
        sub->resize(300, 250);
        orden->activar(sub);
        asentar();
        return sub;
    }
    static QTableWidget* tabla(QMdiSubWindow* s) { return s->widget()->findChild<QTableWidget*>(); }
    static QListWidget* lista(QMdiSubWindow* s) { return s->widget()->findChild<QListWidget*>(); }
    // The window whose control has the keyboard (nullptr: none of them).
    QMdiSubWindow* conTeclado() const {
        QWidget* f = QApplication::focusWidget();
        for (QMdiSubWindow* s : area->subWindowList())
            if (f && s->isAncestorOf(f)) return s;
        return nullptr;
    }
    void cerrar(QMdiSubWindow* s) {
        orden->cerrando(s);
        s->close();
        asentar();
    }

    std::unique_ptr<QMainWindow> principal;
    QMdiArea* area = nullptr;
    OrdenActivacion* orden = nullptr;
};

TEST_F(OrdenActivacionTest, AWindowShownHasItsGridWithTheKeyboard) {
    QMdiSubWindow* a = abrir("A");
    EXPECT_EQ(area->activeSubWindow(), a);
    EXPECT_EQ(QApplication::focusWidget(), tabla(a));
    QMdiSubWindow* b = abrir("B");
    EXPECT_EQ(QApplication::focusWidget(), tabla(b));
    // Back to the first: the control it had.
    lista(b)->setFocus();
    orden->activar(a);
    asentar();
    EXPECT_EQ(QApplication::focusWidget(), tabla(a));
    orden->activar(b);
    asentar();
    EXPECT_EQ(QApplication::focusWidget(), lista(b));
}

TEST_F(OrdenActivacionTest, TheAreasOwnActivationGivesTheKeyboardToo) {
    QMdiSubWindow* a = abrir("A");
    QMdiSubWindow* b = abrir("B");
    // As Ctrl+Tab does.
    area->activatePreviousSubWindow();
    asentar();
    ASSERT_EQ(area->activeSubWindow(), a);
    EXPECT_EQ(conTeclado(), a);
    area->activateNextSubWindow();
    asentar();
    ASSERT_EQ(area->activeSubWindow(), b);
    EXPECT_EQ(conTeclado(), b);
}

TEST_F(OrdenActivacionTest, MinimisingTheActiveWindowActivatesTheOneBefore) {
    QMdiSubWindow* a = abrir("A");
    QMdiSubWindow* b = abrir("B");
    QMdiSubWindow* c = abrir("C");
    c->showMinimized();
    asentar();
    EXPECT_EQ(area->activeSubWindow(), b);
    EXPECT_EQ(orden->activa(), b);
    EXPECT_EQ(QApplication::focusWidget(), tabla(b));
    b->showMinimized();
    asentar();
    EXPECT_EQ(orden->activa(), a);
    EXPECT_EQ(QApplication::focusWidget(), tabla(a));
    // The last one minimised: no window is active, none has the keyboard.
    a->showMinimized();
    asentar();
    EXPECT_EQ(orden->activa(), nullptr);
    EXPECT_EQ(conTeclado(), nullptr);
}

TEST_F(OrdenActivacionTest, AMinimisedWindowIsNeverActive) {
    QMdiSubWindow* a = abrir("A");
    QMdiSubWindow* b = abrir("B");
    b->showMinimized();
    asentar();
    ASSERT_EQ(orden->activa(), a);
    // The area steps through its windows, the minimised one among them.
    area->setActiveSubWindow(b);
    asentar();
    EXPECT_EQ(orden->activa(), a);
    EXPECT_EQ(conTeclado(), a);
    // Restored, it is the active one.
    orden->activar(b);
    asentar();
    EXPECT_FALSE(b->isMinimized());
    EXPECT_EQ(orden->activa(), b);
    EXPECT_EQ(QApplication::focusWidget(), tabla(b));
}

TEST_F(OrdenActivacionTest, ClosingGoesBackToTheWindowItCameFromUnlessMinimised) {
    QMdiSubWindow* a = abrir("A");
    QMdiSubWindow* b = abrir("B");
    QMdiSubWindow* c = abrir("C"); // opened from B
    cerrar(c);
    EXPECT_EQ(orden->activa(), b);
    EXPECT_EQ(QApplication::focusWidget(), tabla(b));

    QMdiSubWindow* d = abrir("D"); // opened from B
    b->showMinimized();            // not the active one: D stays
    asentar();
    ASSERT_EQ(orden->activa(), d);
    cerrar(d);
    EXPECT_EQ(orden->activa(), a);
    EXPECT_EQ(conTeclado(), a);
}

TEST_F(OrdenActivacionTest, ClosingAWindowGoesBackToTheOneUsedBeforeIt) {
    QMdiSubWindow* a = abrir("A");
    QMdiSubWindow* b = abrir("B"); // opened from A
    QMdiSubWindow* c = abrir("C");
    // The press on B's close box makes it active for a moment, then B closes:
    // C, the window in use before, is active again with its grid.
    orden->activar(b);
    asentar();
    cerrar(b);
    EXPECT_EQ(orden->activa(), c);
    EXPECT_EQ(QApplication::focusWidget(), tabla(c));
    // A window that is not the active one closes: the active one stays.
    cerrar(a);
    EXPECT_EQ(orden->activa(), c);
    EXPECT_EQ(QApplication::focusWidget(), tabla(c));
}

TEST_F(OrdenActivacionTest, CloseActiveClosesTheActiveWindowOnly) {
    QMdiSubWindow* a = abrir("A");
    QMdiSubWindow* b = abrir("B");
    orden->activar(a);
    asentar();
    orden->cerrarActiva();
    asentar();
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().front(), b);
    EXPECT_EQ(orden->activa(), b);
    EXPECT_EQ(QApplication::focusWidget(), tabla(b));
}

TEST_F(OrdenActivacionTest, AControlFocusedInAWindowThatIsNotActiveIsNotItsChoice) {
    QMdiSubWindow* a = abrir("A");
    QMdiSubWindow* b = abrir("B");
    ASSERT_EQ(orden->activa(), b);
    // The window area swapping maximised windows focuses a control of A
    // while B is the active one.
    lista(a)->setFocus(Qt::OtherFocusReason);
    asentar();
    orden->activar(b);
    asentar();
    orden->activar(a);
    asentar();
    EXPECT_EQ(QApplication::focusWidget(), tabla(a));
    // The planner's own choice, by the mouse, is kept.
    lista(a)->setFocus(Qt::MouseFocusReason);
    asentar();
    orden->activar(b);
    asentar();
    orden->activar(a);
    asentar();
    EXPECT_EQ(QApplication::focusWidget(), lista(a));
}

} // namespace
