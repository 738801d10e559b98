// The weekly grid's frame: its own "Ventana" menu lists the open windows as
// the main window's does, and the window never gets smaller than its
// smallest size. The real window, opened from the main window's menu.

#include "../VistasAbiertas.h"
#include "grids/monthly/DelegadoHorarios.h"
#include "grids/weekly/ModeloSemanal.h"
#include "grids/weekly/SemanalExcel.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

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

// The window's timer blinks the focus rectangle of the current cell: heavy
// and none in turn, none while there is no current cell; the cell is
// painted with it.
TEST_F(VentanaSemanal, TheFocusRectangleBlinksWithTheTimer) {
    auto* s = abrirVista<SemanalExcel>("mnuSemanal", "SemanalExcel");
    ASSERT_NE(s, nullptr);
    auto* delegado = qobject_cast<DelegadoHorarios*>(s->rejilla()->itemDelegate());
    ASSERT_NE(delegado, nullptr);
    clic(s->rejilla(), s->modelo()->index(0, 0));
    const int inicial = delegado->foco();
    EXPECT_TRUE(inicial == 0 || inicial == 2);
    // Painted: the cell's image differs between the two weights.
    const QRect r = s->rejilla()->visualRect(s->rejilla()->currentIndex());
    QList<QImage> imagenes;
    for (int tick = 1; tick <= 2; ++tick) {
        s->Timer1_Timer();
        EXPECT_EQ(delegado->foco(), tick % 2 ? 2 - inicial : inicial);
        imagenes << s->rejilla()->viewport()->grab(r).toImage();
    }
    EXPECT_NE(imagenes[0], imagenes[1]);
    s->rejilla()->setCurrentIndex({});
    s->Timer1_Timer();
    s->Timer1_Timer();
    EXPECT_EQ(delegado->foco(), 0);
}

} // namespace
