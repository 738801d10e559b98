// Esc on a real X display with a window manager: the program as the planner
// starts it, calendars and lists dropped down with the mouse, real keys.

#include "FixtureX11.h"

namespace {

class EscX11 : public FixtureX11 {};

// Esc in a dropped-down day calendar or list closes only that: the window
// stays open; the next Esc, with nothing dropped down, closes the window.
TEST_F(EscX11, EscClosesOnlyWhatIsDroppedDown) {
    struct Caso {
        const char* nombre;
        const char* abrir;     // the main window's key for the window
        QStringList enDialogo; // the keys then given to the dialog that comes up, if any
        bool segundoEscCierra; // the window closes on Esc without asking
    };
    const Caso casos[] = {
        {"Empleados-Dia: su calendario", "ctrl+d", {}, true},
        {"ficha del empleado: su calendario", "ctrl+e", {}, false},
        {"estadística individual: la lista de departamentos",
         "F6",
         {QStringLiteral("alt+n"), QStringLiteral("alt+e"), QStringLiteral("Return")},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        arrancar(QStringLiteral("Semanal"));
        if (HasFatalFailure()) return;
        programa->tecla(QLatin1String(c.abrir));
        if (!c.enDialogo.isEmpty()) {
            ASSERT_TRUE(programa->esperarOtraActiva().has_value()) << "no dialog came up";
            programa->teclas(c.enDialogo);
        }
        QList<QRect> botones;
        const bool abierta = X11::esperar([&] {
            botones = programa->desplegables();
            return !botones.isEmpty();
        }, 60000); // the statistics are worked out first
        if (!abierta) programa->guardarCaptura(QStringLiteral("esc-sin-ventana"));
        ASSERT_TRUE(abierta) << "the window did not open";
        programa->asentar();
        const QImage cerrado = programa->captura();
        programa->clic(botones.front().center());
        const bool abierto = esperarCambioGrande(cerrado);
        if (!abierto) programa->guardarCaptura(QStringLiteral("esc-nada-desplegado"));
        ASSERT_TRUE(abierto) << "nothing dropped down";
        programa->asentar();
        const QImage desplegado = programa->captura();

        programa->tecla(QStringLiteral("Escape"));
        EXPECT_TRUE(esperarCambioGrande(desplegado)) << "Esc left it dropped down";
        programa->asentar();
        const bool sigue = !programa->desplegables().isEmpty();
        if (!sigue) programa->guardarCaptura(QStringLiteral("esc-cerro-ventana"));
        EXPECT_TRUE(sigue) << "Esc closed the window";
        if (!c.segundoEscCierra) continue;
        programa->tecla(QStringLiteral("Escape"));
        EXPECT_TRUE(X11::esperar([&] { return programa->desplegables().isEmpty(); }, 8000))
            << "the next Esc did not close the window";
    }
}

} // namespace
