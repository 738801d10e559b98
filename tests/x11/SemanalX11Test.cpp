// The weekly grid on a real X display with a window manager: the program as
// the planner starts it, real keys and clicks, the company file read back.

#include "FixtureX11.h"

#include <QThread>

namespace {

class SemanalX11 : public FixtureX11 {
protected:
    // The first day of a pending swap blinks red, a few times a second.
    bool parpadeaIntercambio() {
        for (int i = 0; i < 4; ++i) {
            if (!programa->areas(qRgb(255, 0, 0)).isEmpty()) return true;
            QThread::msleep(100);
        }
        return false;
    }
};

// Supr deletes the weekly grid's shift only while the grid has the keyboard:
// with the department list clicked, it deletes nothing.
TEST_F(SemanalX11, SuprWithTheDepartmentListFocusedDeletesNothing) {
    arrancar(QStringLiteral("Semanal"));
    if (HasFatalFailure()) return;
    const int turnosSemana = semana();
    ASSERT_TRUE(clicCeldaNueva());
    const QList<QRect> dptos = programa->selecciones(true);
    if (dptos.isEmpty()) programa->guardarCaptura(QStringLiteral("semanal-dptos"));
    ASSERT_FALSE(dptos.isEmpty()) << "no department selected in the list";
    programa->clic(dptos.front().center());
    programa->asentar();
    programa->tecla(QStringLiteral("Delete"));
    programa->asentar();
    // Supr in the grid afterwards shows the keys got through.
    ASSERT_TRUE(clicCeldaNueva());
    EXPECT_EQ(semana(), turnosSemana) << "Supr deleted from the department list";
}

// A pending swap ends when the weekly window stops being the active one:
// with another program's window activated, the click on another day that
// brings the planner back swaps nothing; without leaving, it swaps the days.
TEST_F(SemanalX11, APendingSwapEndsWhenTheWindowIsLeft) {
    arrancar(QStringLiteral("Semanal"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    const QList<QRect> actual = programa->selecciones();
    ASSERT_EQ(actual.size(), 1);
    const QPoint primera = actual.front().center();
    const auto otra = celdaVecina(veces("Down", 3), veces("Up", 3)); // the next employee's day, past a thin separator row
    ASSERT_TRUE(otra.has_value());
    struct Caso {
        const char* nombre;
        bool salir; // another program's window made the active one, no key given
        bool intercambia;
    };
    const Caso casos[] = {{"otra ventana activa y vuelta", true, false}, {"sin salir", false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        programa->clic(primera);
        programa->asentar();
        // Copied first, "Pegar" is enabled: the menu's items are counted as they stand.
        programa->tecla(QStringLiteral("ctrl+c"));
        programa->clic(primera, 3);
        programa->asentar();
        programa->teclas(veces("Down", 4) << QStringLiteral("Return")); // "Intercambiar turnos"
        ASSERT_TRUE(X11::esperar([&] { return parpadeaIntercambio(); }, 8000)) << "no swap started";
        const QString antes = semanaEntera();
        std::unique_ptr<X11::OtraVentana> otroPrograma;
        if (c.salir) {
            otroPrograma = std::make_unique<X11::OtraVentana>(pantalla, QPoint(0, 900));
            ASSERT_TRUE(X11::esperar([&] { return !programa->principalActiva(); }))
                << "the other program's window did not become the active one";
            // As long as a planner takes there: the program sees itself left
            // (the swap, ended, blinks no more), or the swap's time runs short.
            EXPECT_TRUE(X11::esperar([&] { return !parpadeaIntercambio(); }, 6000)) << "the swap still blinks";
        }
        programa->clic(otra->center());
        ASSERT_TRUE(programa->esperarPrincipalActiva());
        // The click reached the grid: the day clicked is its current cell.
        EXPECT_TRUE(X11::esperar([&] { return programa->selecciones().contains(*otra); }, 8000));
        if (c.intercambia) {
            const bool cambiado = X11::esperar([&] { return semanaEntera() != antes; }, 8000);
            if (!cambiado) programa->guardarCaptura(QStringLiteral("intercambio"));
            EXPECT_TRUE(cambiado) << "the click did not swap the days";
        } else {
            EXPECT_EQ(semanaEntera().toStdString(), antes.toStdString()) << "the swap survived the window being left";
        }
    }
}

} // namespace
