// The day views on a real X display with a window manager: their rows of
// bars double-clicked with the mouse, the shift entry that comes up used as
// the planner uses it, the company file read back.

#include "FixtureX11.h"

#include <algorithm>

namespace {

class VistasDiaX11 : public FixtureX11 {
protected:
    // The bars of worked time, in the colour the day views give them.
    QList<QRect> barras() { return programa->areas(qRgb(0x99, 0xB4, 0xD1)); }
};

// A double click on a day view's row opens the shift entry of that row's
// employee and day, whatever row had the mouse before: the second row's bar
// double-clicked, "Vacaciones" ticked and accepted, that employee's day is a
// holiday and the first row's employee keeps his shift.
TEST_F(VistasDiaX11, ADoubleClickOnARowOpensTheShiftEntryOfThatRow) {
    struct Caso {
        const char* nombre;
        QStringList abrir;    // the keys that open the view
        const char* primero;  // the employees of its first two rows with a bar
        const char* segundo;
    };
    const Caso casos[] = {
        {"Empleados-Dia", {QStringLiteral("ctrl+d")}, "Álex", "David"},
        // Formularios › Empleados-Dia-Dpto: Cocina first.
        {"Empleados-Dia-Dpto", {QStringLiteral("alt+f"), QStringLiteral("d")}, "Nuria", "Paco"},
    };
    const QDate dia = fecha(12, 14);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString primero = QString::fromUtf8(c.primero), segundo = QString::fromUtf8(c.segundo);
        arrancar(QStringLiteral("Semanal"));
        if (HasFatalFailure()) return;
        const QString antes = programa->turno(primero, dia);
        const int turnosDia = turnosEntre(dia, dia);
        ASSERT_FALSE(antes.isEmpty());
        ASSERT_FALSE(programa->turno(segundo, dia).isEmpty());
        for (const QString& t : c.abrir) { // a menu drops down before its item's key
            programa->tecla(t);
            programa->asentar();
        }
        QList<QRect> b;
        const bool abierta = X11::esperar([&] {
            b = barras();
            return b.size() >= 2;
        });
        if (!abierta) programa->guardarCaptura(QStringLiteral("vista-dia"));
        ASSERT_TRUE(abierta) << "the view shows no bars";
        programa->asentar();
        b = barras();
        std::sort(b.begin(), b.end(), [](const QRect& x, const QRect& y) { return x.top() < y.top(); });
        const auto fila2 = std::find_if(b.begin(), b.end(), [&](const QRect& r) { return r.top() > b.front().bottom(); });
        ASSERT_NE(fila2, b.end());
        // The mouse over the first row first, then the second row's bar.
        programa->moverA(b.front().center());
        programa->asentar();
        programa->dobleClic(fila2->center());
        const auto titulo = programa->esperarOtraActiva();
        ASSERT_TRUE(titulo.has_value()) << "no shift entry came up";
        EXPECT_TRUE(titulo->endsWith(QStringLiteral(": ") + segundo)) << titulo->toStdString();
        QList<QRect> casilla;
        ASSERT_TRUE(X11::esperar([&] {
            casilla = programa->casillasAusencia();
            return !casilla.isEmpty();
        }, 8000)) << "no Vacaciones box";
        programa->clic(casilla.front().center());
        programa->asentar();
        programa->tecla(QStringLiteral("Return")); // Aceptar
        ASSERT_TRUE(programa->esperarPrincipalActiva());
        const bool escrito = X11::esperar([&] { return programa->turno(segundo, dia) == QStringLiteral("V"); }, 8000);
        if (!escrito) programa->guardarCaptura(QStringLiteral("vista-dia-entrada"));
        EXPECT_TRUE(escrito) << segundo.toStdString() << " holds '" << programa->turno(segundo, dia).toStdString() << "'";
        EXPECT_EQ(programa->turno(primero, dia), antes);
        EXPECT_EQ(turnosEntre(dia, dia), turnosDia);
    }
}

} // namespace
