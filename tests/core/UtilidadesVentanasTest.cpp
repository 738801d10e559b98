/*
 * Checks the helpers that work on the main window, namely the progress bar, the status text and
 * the open views, together with clsProgressBar and the replaceable reader behind
 * BloqMayusActivado. The helpers are not handed a window: creating a VentanaFalsa is enough for
 * them to find it, so each such test builds one first. The tests then compare the state of its
 * widgets before and after the calls.
 */
#include "core/UtilidadesVentanas.h"
#include "EntornoPrueba.h"
#include "VentanaFalsa.h"
#include "core/clsProgressBar.h"

#include <gtest/gtest.h>

namespace {

TEST(BarrasTest, ProgressBarTakesTheStatusBarPlaceAndGivesItBack) {
    VentanaFalsa principal;
    // A value other than 0 is needed here to show that placing the bar resets it.
    principal.ProgressBar1()->setValue(40);

    Utilidades::ColocaProgressBar();
    EXPECT_TRUE(principal.ProgressBar1()->isVisible());
    EXPECT_FALSE(principal.StatusBar1()->isVisible());
    EXPECT_EQ(principal.ProgressBar1()->value(), 0);
    EXPECT_EQ(principal.ProgressBar1()->minimum(), 0);
    EXPECT_EQ(principal.ProgressBar1()->maximum(), 100);
    EXPECT_EQ(principal.ProgressBar1()->height(), principal.StatusBar1()->height());
    EXPECT_EQ(principal.historialBolStatus, (QList<bool>{true, false}));

    principal.ProgressBar1()->setValue(70);
    Utilidades::ColocaProgressBar(); // again while shown: still shown, back at 0
    EXPECT_TRUE(principal.ProgressBar1()->isVisible());
    EXPECT_EQ(principal.ProgressBar1()->value(), 0);

    principal.ProgressBar1()->setValue(70);
    Utilidades::QuitaProgressBar();
    EXPECT_FALSE(principal.ProgressBar1()->isVisible());
    EXPECT_TRUE(principal.StatusBar1()->isVisible());
    // The value is reset when the bar is placed, not when it is removed, so 70 survives being
    // hidden.
    EXPECT_EQ(principal.ProgressBar1()->value(), 70);
    EXPECT_FALSE(principal.bolStatus());
}

TEST(BarrasTest, StatusTextIsSetAndCleared) {
    VentanaFalsa principal;
    Utilidades::PonerTextoStatusBar(QStringLiteral("Rellenando..."));
    EXPECT_EQ(principal.StatusBar1()->currentMessage(), QStringLiteral("Rellenando..."));
    Utilidades::RestStatusBar();
    EXPECT_EQ(principal.StatusBar1()->currentMessage(), QString());
}

TEST(BarrasTest, WithoutMainWindowNothingHappens) {
    // With the window pointer cleared, each helper has to return without touching a widget, and
    // the lookup has to give null.
    ponerVentanaPrincipal(nullptr);
    Utilidades::ColocaProgressBar();
    Utilidades::QuitaProgressBar();
    Utilidades::RestStatusBar();
    Utilidades::CerrarFormularios();
    EXPECT_EQ(Utilidades::BuscaFormulario(QStringLiteral("Horarios")), nullptr);
}

TEST(ProgressBarTest, ValuesPastTheMaximumWrapAndEveryChangeIsSignalled) {
    VentanaFalsa principal;
    clsProgressBar progreso;
    int avisos = 0;
    // Counts the signals by reference, so the checks below see how many value changes were
    // announced so far.
    QObject::connect(&progreso, &clsProgressBar::CambiadoValor, [&] { ++avisos; });
    progreso.setPorcentaje(0); // a new object already holds 0
    EXPECT_EQ(avisos, 0);

    progreso.setMiProgressBar(principal.ProgressBar1());
    struct Caso {
        int valor;
        int mostrado;
    };
    // Values up to the bar's maximum are shown as they are, so 100 stays 100. Above it the
    // remainder is shown: 101 gives 1, 250 gives 50 and 200 gives 0. Porcentaje still returns the
    // value that was set, not the reduced one.
    for (const Caso c : {Caso{30, 30}, Caso{100, 100}, Caso{101, 1}, Caso{250, 50}, Caso{200, 0}}) {
        progreso.setPorcentaje(c.valor);
        EXPECT_EQ(progreso.Porcentaje(), c.valor);
        EXPECT_EQ(principal.ProgressBar1()->value(), c.mostrado) << c.valor;
    }
    EXPECT_EQ(avisos, 5);
    progreso.setPorcentaje(200); // the same value: nothing
    EXPECT_EQ(avisos, 5);
}

TEST(ProgressBarTest, WithoutBarOrBelowTheMinimumOnlyTheValueIsKept) {
    clsProgressBar progreso;
    int avisos = 0;
    QObject::connect(&progreso, &clsProgressBar::CambiadoValor, [&] { ++avisos; });
    // No bar is attached yet, so the value is only stored, and the change is still signalled.
    progreso.setPorcentaje(20);
    EXPECT_EQ(progreso.Porcentaje(), 20);
    QProgressBar barra;
    barra.setRange(0, 100);
    barra.setValue(5);
    progreso.setMiProgressBar(&barra);
    progreso.setPorcentaje(-3);
    // -3 lies below the bar's minimum, so the bar is not moved. The 5 also shows that attaching
    // the bar did not push the stored 20 into it.
    EXPECT_EQ(barra.value(), 5);
    EXPECT_EQ(progreso.Porcentaje(), -3);
    EXPECT_EQ(avisos, 2);
}

TEST(CerrarFormulariosTest, ClosesEveryViewButTheMainWindow) {
    VentanaFalsa principal;
    // This view carries the main window's name, which is what CerrarFormularios has to recognise
    // in order to leave it open.
    QWidget* p = principal.abrirVista(QStringLiteral("PRINCIPAL"));
    QWidget* horarios = principal.abrirVista(QStringLiteral("Horarios"));
    QWidget* semanal = principal.abrirVista(QStringLiteral("SemanalExcel"));
    // The view was opened as Horarios, so the lookup by name ignores letter case.
    EXPECT_EQ(Utilidades::BuscaFormulario(QStringLiteral("horarios")), horarios);

    Utilidades::CerrarFormularios();

    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(horarios->isVisible());
    EXPECT_FALSE(semanal->isVisible());
    EXPECT_EQ(principal.formularios(), QList<QWidget*>{p});
}

TEST(BloqMayusTest, ReportsTheStateAndFalseWhenUnknown) {
    Utilidades::ponerLectorBloqMayus([] { return std::optional<bool>(true); });
    EXPECT_TRUE(Utilidades::BloqMayusActivado());
    Utilidades::ponerLectorBloqMayus([] { return std::optional<bool>(false); });
    EXPECT_FALSE(Utilidades::BloqMayusActivado());
    // An empty optional means that the state could not be read, and it is reported as false.
    Utilidades::ponerLectorBloqMayus([] { return std::optional<bool>(); });
    EXPECT_FALSE(Utilidades::BloqMayusActivado());
    // The reader throws a plain int, so catching only std::exception would not be enough to give
    // false here.
    Utilidades::ponerLectorBloqMayus([]() -> std::optional<bool> { throw 1; });
    EXPECT_FALSE(Utilidades::BloqMayusActivado());
    // The reader is kept between calls, so an empty function takes the test's lambda out again.
    Utilidades::ponerLectorBloqMayus({});
}

} // namespace
