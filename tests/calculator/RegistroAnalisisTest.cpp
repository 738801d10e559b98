/*
 * Follows one chain of windows: loans opens first, its menu hands over to statistics, and that
 * one's menu hands over to the function plotter. At each step the old window must be destroyed or
 * the new one must stand at the same position with its own menu order. The menu items are
 * triggered by index, so the text lists checked just before also guard those indexes.
 */
#include "EntornoAbx.h"
#include "calculator/CambioHerramienta.h"
#include "calculator/Estadisticas.h"
#include "calculator/GraphForm.h"
#include "calculator/Prestamos.h"
#include "calculator/RegistroAnalisis.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <gtest/gtest.h>

using namespace abx;

namespace {
QStringList textos(const QList<QAction*>& acciones) {
    QStringList r;
    for (QAction* a : acciones) r << a->text();
    return r;
}
// The title must match exactly, with its "&". Callers use the result without a null check, so a
// renamed menu would crash the test instead of failing it.
QMenu* menu(QMainWindow* w, const QString& titulo) {
    for (QAction* a : w->menuBar()->actions())
        if (a->text() == titulo) return a->menu();
    return nullptr;
}
} // namespace

// Each analysis window carries its menus in its own order, and its
// "&Utilidades" items hand over to the other tools at the same place.
TEST(RegistroAnalisis, MenusYCambioDeHerramienta) {
    // The tools must be registered before the first change of tool asks for one.
    RegistrarHerramientasAnalisis();
    QWidget* w = CambioHerramienta::cambiar(nullptr, Herramienta::Estadisticas, Herramienta::Prestamos);
    auto* prestamos = qobject_cast<Prestamos*>(w);
    ASSERT_NE(prestamos, nullptr);
    EXPECT_TRUE(prestamos->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(textos(prestamos->menuBar()->actions()), QStringList({"&Archivo", "&Utilidades", "Ayu&da"}));
    EXPECT_EQ(textos(menu(prestamos, "&Utilidades")->actions()),
              QStringList({"&Calculadora", "&Funciones", "Convertir &unidades", "&Estadísticas"}));
    prestamos->move(67, 133);

    // The guarded pointer turns null when the window is destroyed, which a plain pointer could not
    // show.
    QPointer<QWidget> vigila(prestamos);
    menu(prestamos, "&Utilidades")->actions().at(3)->trigger();
    // Deferred deletions normally wait for the event loop, and none is running here, so they are
    // delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigila.isNull());
    Estadisticas* est = nullptr;
    // Triggering an action returns nothing, so the new window is looked for among the visible
    // top-level widgets.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<Estadisticas*>(t); e && e->isVisible()) est = e;
    ASSERT_NE(est, nullptr);
    EXPECT_EQ(est->pos(), QPoint(67, 133));
    EXPECT_EQ(textos(est->menuBar()->actions()), QStringList({"&Archivo", "&Utilidades", "&Opciones", "Ayu&da"}));
    EXPECT_EQ(textos(menu(est, "&Utilidades")->actions()),
              QStringList({"&Calculadora", "&Funciones", "Convertir &unidades", "&Préstamos"}));

    menu(est, "&Utilidades")->actions().at(1)->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    GraphForm* g = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<GraphForm*>(t); e && e->isVisible()) g = e;
    ASSERT_NE(g, nullptr);
    // The position set on the first window has now passed through two changes.
    EXPECT_EQ(g->pos(), QPoint(67, 133));
    EXPECT_EQ(textos(g->menuBar()->actions()), QStringList({"&Archivo", "&Opciones", "&Utilidades", "Ayu&da"}));
    EXPECT_EQ(textos(menu(g, "&Utilidades")->actions()),
              QStringList({"&Calculadora", "Convertir &unidades", "&Préstamos", "&Estadísticas"}));
    // "&Salir" closes the window.
    QPointer<QWidget> vg(g);
    menu(g, "&Archivo")->actions().at(0)->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vg.isNull());
}
