// The weekly grid on a real X display with a window manager: the program as
// the planner starts it, real keys and clicks, the company file read back.

#include "FixtureX11.h"

namespace {

class SemanalX11 : public FixtureX11 {};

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

} // namespace
