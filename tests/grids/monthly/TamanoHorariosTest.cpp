#include "FixtureHorarios.h"
#include "companyfiles/SettingsGlobales.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/TamanoHorarios.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

TEST(TamanoHorariosTest, StoredSizeSmallestSizeAndWhatIsStored) {
    using namespace TamanoHorarios;
    const QSize propio(700, 500);
    // Both stored values must be above 0 for either to apply.
    EXPECT_EQ(inicial(11400, 6500, propio), QSize(760, 434));
    EXPECT_EQ(inicial(0, 6500, propio), propio);
    EXPECT_EQ(inicial(11400, -15, propio), propio);

    struct Caso {
        QSize actual;
        Qt::WindowStates estado;
        std::optional<QSize> esperado;
    };
    const Caso casos[] = {
        {{700, 500}, Qt::WindowNoState, std::nullopt},       // large enough
        {{500, 500}, Qt::WindowNoState, QSize(600, 500)},    // narrower than 9000 twips
        {{700, 200}, Qt::WindowNoState, QSize(700, 267)},    // lower than 4000 twips
        {{100, 100}, Qt::WindowNoState, QSize(600, 267)},
        {{500, 500}, Qt::WindowMaximized, std::nullopt},     // a maximized window is never resized
        {{500, 200}, Qt::WindowMaximized, std::nullopt},
        {{100, 20}, Qt::WindowMinimized, std::nullopt},      // minimizing changes nothing
    };
    for (const Caso& c : casos) EXPECT_EQ(ajustado(c.actual, c.estado), c.esperado) << c.actual.width() << "x" << c.actual.height();

    EXPECT_EQ(aGuardar({700, 500}, Qt::WindowNoState), QSize(10500, 7500));
    EXPECT_EQ(aGuardar({700, 500}, Qt::WindowMaximized), std::nullopt);
    EXPECT_EQ(aGuardar({700, 500}, Qt::WindowMinimized), std::nullopt);
    EXPECT_EQ(estadoGuardado(Qt::WindowMaximized), 2);
    EXPECT_EQ(estadoGuardado(Qt::WindowMinimized), 1);
    EXPECT_EQ(estadoGuardado(Qt::WindowNoState), 0);
}

class VentanaHorariosTest : public FixtureHorarios {
protected:
    QMdiSubWindow* abrir() {
        auto* h = new Horarios;
        QMdiSubWindow* sub = area.addSubWindow(h);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        QApplication::processEvents(); // the stored size and state apply once shown
        return sub;
    }
    void SetUp() override {
        FixtureHorarios::SetUp();
        area.resize(1500, 1000);
        area.show();
    }
    QMdiArea area;
};

TEST_F(VentanaHorariosTest, OpensWithTheStoredSizeSnapsBackAndStoresItOnlyWhenNormal) {
    glbAnchoHorarios = 15000;
    glbAltoHorarios = 12000;
    glbEstadoHorarios = 0;
    QMdiSubWindow* sub = abrir();
    EXPECT_EQ(sub->size(), QSize(1000, 800));
    // Made smaller than the smallest size, it snaps back.
    sub->resize(200, 100);
    EXPECT_GE(sub->width(), 600);
    EXPECT_GE(sub->height(), 267);
    sub->resize(1050, 750);
    sub->close();
    EXPECT_EQ(glbAnchoHorarios, 15750);
    EXPECT_EQ(glbAltoHorarios, 11250);
    EXPECT_EQ(glbEstadoHorarios, 0);

    // Closed maximized: the state is stored, the size before it kept; the
    // next opening is maximized again.
    sub = abrir();
    sub->showMaximized();
    sub->close();
    EXPECT_EQ(glbEstadoHorarios, 2);
    EXPECT_EQ(glbAnchoHorarios, 15750);
    EXPECT_EQ(glbAltoHorarios, 11250);
    sub = abrir();
    EXPECT_TRUE(sub->isMaximized());
    sub->close();
}

} // namespace
