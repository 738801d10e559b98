// The help window and the message boxes on a real X display with a window
// manager: Enter on a box after its Ayuda, the help left open when the main
// window closes; the company file read back.

#include "FixtureX11.h"

namespace {

class AyudaX11 : public FixtureX11 {
protected:
    QString alex(int dia) { return programa->turno(QStringLiteral("Álex"), fecha(12, dia)); }
};

// A refused code in the monthly grid raises its box; Tab and Space press the
// box's Ayuda, the help opens, and once back on the box, Enter presses its
// Aceptar: the box closes (the help is not asked for again) and the grid has
// the keyboard, so the next Supr empties its cell.
TEST_F(AyudaX11, EnterAfterTheBoxsHelpPressesItsDefaultButton) {
    arrancar(QStringLiteral("Horarios"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva()); // Álex, 14-dic
    const QString antes = alex(14);
    ASSERT_FALSE(antes.isEmpty());
    programa->teclas({QStringLiteral("z"), QStringLiteral("z"), QStringLiteral("Return")});
    const auto caja = esperarActivaDistinta({});
    ASSERT_TRUE(caja.has_value()) << "no message came up";
    programa->teclas({QStringLiteral("Tab"), QStringLiteral("space")}); // Aceptar, then Ayuda
    const auto ayuda = esperarActivaDistinta({*caja}, 8000);
    if (!ayuda) programa->guardarCaptura(QStringLiteral("ayuda-sin-abrir"));
    ASSERT_TRUE(ayuda.has_value()) << "the help did not open";
    // Back to the box, as a click on it does.
    pantalla.xdotool({QStringLiteral("windowactivate"), *caja});
    ASSERT_TRUE(X11::esperar([&] { return programa->ventanaActiva() == *caja; }, 8000))
        << "the box does not have the keyboard: " << programa->tituloActiva().toStdString();
    programa->asentar();
    programa->tecla(QStringLiteral("Return"));
    const bool cerrada = X11::esperar([&] { return !programa->apilamiento().contains(*caja); }, 8000);
    if (!cerrada) programa->guardarCaptura(QStringLiteral("caja-tras-ayuda"));
    ASSERT_TRUE(cerrada) << "Enter did not answer the box; active: " << programa->tituloActiva().toStdString();
    EXPECT_EQ(alex(14).toStdString(), antes.toStdString()) << "the unknown code was written";
    // The help goes; the grid's cell has the keyboard again.
    pantalla.xdotool({QStringLiteral("windowactivate"), programa->principal()});
    ASSERT_TRUE(programa->esperarPrincipalActiva());
    programa->asentar();
    programa->tecla(QStringLiteral("Delete"));
    EXPECT_TRUE(X11::esperar([&] { return alex(14).isEmpty(); }, 8000)) << "Supr did not empty Álex 14-dic";
}

// With the help window open, Alt+F4 on the main window ends the program: the
// process goes, its locks with it, and the next start opens the company
// (no "another copy" message), whose grid then takes a Supr.
TEST_F(AyudaX11, TheHelpClosesWithTheProgram) {
    arrancar(QStringLiteral("Horarios"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    const QString titulo = programa->titulo(programa->principal());
    ASSERT_TRUE(titulo.startsWith(QStringLiteral("Kavrelo ("))) << titulo.toStdString();
    programa->tecla(QStringLiteral("F1"));
    const auto ayuda = esperarActivaDistinta({}, 8000);
    if (!ayuda) programa->guardarCaptura(QStringLiteral("f1-sin-ayuda"));
    ASSERT_TRUE(ayuda.has_value()) << "F1 opened no help";
    EXPECT_EQ(programa->titulo(*ayuda).toStdString(), "Ayuda de Kavrelo");

    pantalla.xdotool({QStringLiteral("windowactivate"), programa->principal()});
    ASSERT_TRUE(programa->esperarPrincipalActiva());
    programa->asentar();
    programa->tecla(QStringLiteral("alt+F4"));
    const bool fin = programa->esperarFin(20000);
    if (!fin) programa->guardarCaptura(QStringLiteral("sigue-en-marcha"));
    ASSERT_TRUE(fin) << "the program still runs; windows: "
                     << programa->ventanas(QStringLiteral(".")).join(QLatin1Char(' ')).toStdString();

    ASSERT_TRUE(programa->arrancar()) << programa->error().toStdString();
    EXPECT_EQ(programa->titulo(programa->principal()).toStdString(), titulo.toStdString())
        << "the new start did not open the company";
    ASSERT_TRUE(clicCeldaNueva());
    const QString antes = alex(14);
    ASSERT_FALSE(antes.isEmpty());
    programa->tecla(QStringLiteral("Delete"));
    EXPECT_TRUE(X11::esperar([&] { return alex(14).isEmpty(); }, 8000)) << "Supr did not empty Álex 14-dic";
}

} // namespace
