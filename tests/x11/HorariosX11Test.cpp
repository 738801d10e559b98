// The monthly grid on a real X display with a window manager: the program as
// the planner starts it, real keys, the company file read back.

#include "FixtureX11.h"

namespace {

class HorariosX11 : public FixtureX11 {};

// A refusal's message raised by the monthly grid's cell editor gives the
// keyboard back to that grid and cell, with the weekly grid opened first:
// the next Supr deletes the monthly cell, and nothing of the week.
TEST_F(HorariosX11, AMessageFromTheCellEditorGivesTheKeyboardBackToTheMonthlyCell) {
    arrancar(QStringLiteral("Semanal"));
    if (HasFatalFailure()) return;
    const int turnosSemana = semana();
    const int dia21 = turnosEntre(fecha(12, 21), fecha(12, 21));
    ASSERT_GT(dia21, 0);
    const QList<QRect> semanal = programa->selecciones();
    programa->tecla(QStringLiteral("ctrl+h")); // Formularios › Horarios
    ASSERT_TRUE(clicCeldaNueva(semanal));
    programa->teclas(veces("Right", 7)); // 21-dic, past the weekly grid's week
    programa->asentar();
    programa->teclas({QStringLiteral("z"), QStringLiteral("z"), QStringLiteral("Return")});
    aceptarMensaje();
    if (HasFatalFailure()) return;
    programa->tecla(QStringLiteral("Delete"));
    const bool borrado =
        X11::esperar([&] { return turnosEntre(fecha(12, 21), fecha(12, 21)) == dia21 - 1; }, 8000);
    if (!borrado) programa->guardarCaptura(QStringLiteral("mensaje-mensual"));
    EXPECT_TRUE(borrado) << "Supr did not delete the monthly cell";
    EXPECT_EQ(semana(), turnosSemana) << "Supr deleted in the weekly grid";
}

} // namespace
