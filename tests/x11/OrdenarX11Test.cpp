// Sorting on a real X display with a window manager: the monthly grid keeps
// the current employee and day through a sort, so the next delete removes
// what the planner sees as current; the company file read back.

#include "FixtureX11.h"

#include <QThread>

namespace {

class OrdenarX11 : public FixtureX11 {
protected:
    // The nicknames in the list's first order (the program's own collation).
    QStringList apodos() {
        Statement s = programa->empresa().prepare("SELECT Apodo FROM Empleados ORDER BY Apodo COLLATE ES");
        QStringList r;
        while (s.step()) r << s.getText(0);
        return r;
    }
};

// Empleados › Listado: a click on the fifth employee's Dpto cell, a click on
// the Dpto header sorts by department; Supr, Sí and Esc (the list writes its
// changes as it closes) remove that employee, and only that one.
TEST_F(OrdenarX11, AfterASortTheListDeletesTheEmployeeShownAsCurrent) {
    arrancar(QStringLiteral("Horarios"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    const QStringList todos = apodos();
    ASSERT_GT(todos.size(), 6);
    const QString elegido = todos.at(4);
    programa->teclas({QStringLiteral("alt+p"), QStringLiteral("l")}); // Empleados › Listado
    // The list opens on its first nickname, in the toolkit's own selection
    // colour while the list is not yet clicked.
    // Found in the same place twice, the list done placing itself.
    QRect apodo, antes;
    X11::esperar(
        [&] {
            antes = apodo;
            apodo = QRect();
            for (const QRect& r : programa->areas(qRgb(48, 140, 198)))
                if (r.width() > 40 && r.height() >= 12 && r.height() <= 40) apodo = r;
            if (apodo.isEmpty() || apodo != antes) {
                QThread::msleep(200);
                return false;
            }
            return true;
        },
        8000);
    if (apodo.isEmpty()) programa->guardarCaptura(QStringLiteral("lista-sin-abrir"));
    ASSERT_FALSE(apodo.isEmpty()) << "the list did not open";
    // Rows 300 twips high; Nombre and Apellidos 1200 and 1600 twips wide,
    // then Dpto 1400 (15 twips a pixel).
    const int fila = 20;
    const int xDpto = apodo.right() + (1200 + 1600) / 15 + 1400 / 30;
    programa->clic(QPoint(xDpto, apodo.center().y() + 4 * fila));
    programa->asentar();
    programa->clic(QPoint(xDpto, apodo.top() - fila / 2)); // the Dpto header
    programa->asentar();
    programa->tecla(QStringLiteral("Delete"));
    const auto pregunta = programa->esperarOtraActiva(8000);
    if (!pregunta) programa->guardarCaptura(QStringLiteral("lista-sin-pregunta"));
    ASSERT_TRUE(pregunta.has_value()) << "Supr asked nothing";
    programa->tecla(QStringLiteral("alt+s")); // Sí
    programa->asentar();
    programa->tecla(QStringLiteral("Escape")); // closes the list, which writes its changes
    const bool escrito = X11::esperar([&] { return apodos().size() == todos.size() - 1; }, 15000);
    if (!escrito) programa->guardarCaptura(QStringLiteral("lista-sin-escribir"));
    ASSERT_TRUE(escrito) << "nobody was removed";
    QStringList quedan = todos;
    quedan.removeAll(elegido);
    EXPECT_EQ(apodos(), quedan) << "removed someone else than " << elegido.toStdString();
}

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
