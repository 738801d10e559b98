// The weekly grid's frame: its own "Ventana" menu lists the open windows as
// the main window's does, and the window never gets smaller than its
// smallest size. The real window, opened from the main window's menu.

#include "../VistasAbiertas.h"
#include "grids/weekly/SemanalExcel.h"

#include <QAction>
#include <QMenu>

namespace {

class VentanaSemanal : public VistasAbiertas {};

TEST_F(VentanaSemanal, ItsWindowMenuListsTheOpenWindows) {
    auto* s = abrirVista<SemanalExcel>("mnuSemanal", "SemanalExcel");
    ASSERT_NE(s, nullptr);
    principal->accion(QStringLiteral("mnuAnualM"))->trigger();
    asentar();
    principal->mdi()->setActiveSubWindow(marcoDe(s));
    asentar();
    QMenu* ventana = nullptr;
    for (QMenu* m : s->menusPropios())
        if (m->objectName() == QLatin1String("mnuWindow")) ventana = m;
    ASSERT_NE(ventana, nullptr);
    emit ventana->aboutToShow();
    QStringList textos;
    QList<QAction*> abiertas;
    const QList<QAction*> acciones = ventana->actions();
    for (int i = 3; i < acciones.size(); ++i)
        if (!acciones[i]->isSeparator()) {
            textos << acciones[i]->text();
            abiertas << acciones[i];
        }
    const QList<QMdiSubWindow*> marcos = principal->mdi()->subWindowList();
    ASSERT_EQ(abiertas.size(), marcos.size()) << textos.join(QStringLiteral(", ")).toStdString();
    for (int i = 0; i < marcos.size(); ++i) {
        EXPECT_EQ(textos[i], QStringLiteral("&%1 %2").arg(i + 1).arg(marcos[i]->windowTitle()));
        EXPECT_EQ(abiertas[i]->isChecked(), marcos[i] == marcoDe(s));
    }
    // Opened again it lists them once.
    emit ventana->aboutToShow();
    EXPECT_EQ(ventana->actions().size(), acciones.size());
    // Picking another makes it the active window.
    const int otra = marcos.indexOf(marcoDe(s)) == 0 ? 1 : 0;
    abiertas[otra]->trigger();
    asentar();
    EXPECT_EQ(principal->mdi()->activeSubWindow(), marcos[otra]);
}

TEST_F(VentanaSemanal, ShrinkingSnapsBackToTheSmallestSize) {
    auto* s = abrirVista<SemanalExcel>("mnuSemanal", "SemanalExcel");
    ASSERT_NE(s, nullptr);
    QMdiSubWindow* marco = marcoDe(s);
    ASSERT_NE(marco, nullptr);
    struct Caso { int ancho, alto; };
    for (const Caso c : {Caso{200, 100}, Caso{900, 120}, Caso{300, 500}}) {
        marco->resize(c.ancho, c.alto);
        asentar();
        EXPECT_GE(marco->width() * 15, 8400) << c.ancho << "x" << c.alto;
        EXPECT_GE(marco->height() * 15, 3800) << c.ancho << "x" << c.alto;
        EXPECT_EQ(marco->width(), std::max(c.ancho, 560));
    }
}

} // namespace
