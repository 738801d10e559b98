// Sorting on a real X display with a window manager: the monthly grid keeps
// the current employee and day through a sort, so the next delete removes
// what the planner sees as current; the company file read back.

#include "FixtureX11.h"

namespace {

using OrdenarX11 = FixtureX11;

// The monthly grid sorted by Ciudad (Edición › Ordenar › Ciudad) keeps
// Álex's 14-dic current wherever his row goes: Supr then empties that day
// of his, and nobody else's.
TEST_F(OrdenarX11, TheMonthlySortByCityKeepsTheCurrentCell) {
    arrancar(QStringLiteral("Horarios"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva()); // Álex, 14-dic
    const QString alex = programa->turno(QStringLiteral("Álex"), fecha(12, 14));
    ASSERT_FALSE(alex.isEmpty());
    const int dia = turnosEntre(fecha(12, 14), fecha(12, 14));
    // Edición, up to its Ordenar (the last item that acts), its submenu, Ci&udad.
    programa->teclas({QStringLiteral("alt+e"), QStringLiteral("Up"), QStringLiteral("Right"), QStringLiteral("u")});
    programa->asentar(1000);
    programa->tecla(QStringLiteral("Delete"));
    const bool borrado = X11::esperar([&] { return turnosEntre(fecha(12, 14), fecha(12, 14)) < dia; }, 8000);
    if (!borrado) programa->guardarCaptura(QStringLiteral("orden-ciudad"));
    ASSERT_TRUE(borrado) << "Supr deleted nothing";
    EXPECT_TRUE(programa->turno(QStringLiteral("Álex"), fecha(12, 14)).isEmpty()) << "Álex's 14-dic was kept";
    EXPECT_EQ(turnosEntre(fecha(12, 14), fecha(12, 14)), dia - 1);
}

} // namespace
