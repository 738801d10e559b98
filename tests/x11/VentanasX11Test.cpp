// The main window's windows on a real X display with a window manager: which
// window has the keyboard when another closes, where a message box stands and
// what its Help button does; the company file read back after the keys.

#include "FixtureX11.h"

#include <functional>
#include <optional>

namespace {

class VentanasX11 : public FixtureX11 {
protected:
    // Moves the annual grid's current cell from 1-ene to a day with the arrow
    // keys; where that cell stands on the screen.
    std::optional<QRect> irDesdeEnero(int mes, int dia) {
        return celdaTras(veces("Down", mes - 1) + veces("Right", dia - 1));
    }
    // The annual grid's current cell after some keys.
    std::optional<QRect> celdaTras(const QStringList& teclas) {
        const QList<QRect> antes = programa->selecciones();
        programa->teclas(teclas);
        programa->asentar();
        const auto r = programa->esperarSeleccionNueva(antes, 5000);
        if (!r) programa->guardarCaptura(QStringLiteral("sin-seleccion"));
        return r;
    }
    QString alex(int mes, int dia) { return programa->turno(QStringLiteral("Álex"), fecha(mes, dia)); }

    // The weekly grid opened first with its current cell clicked, then
    // Formularios › Anual (Álex's 2026) with 1-ene clicked.
    void anualTrasSemanal() {
        arrancar(QStringLiteral("Semanal"));
        if (HasFatalFailure()) return;
        ASSERT_TRUE(clicCeldaNueva()) << "the weekly grid shows no current cell";
        const QList<QRect> semanal = programa->selecciones();
        programa->tecla(QStringLiteral("ctrl+a"));
        ASSERT_TRUE(clicCeldaNueva(semanal)) << "the annual grid shows no current cell";
    }
    // Where a window stands in the window manager's stack (-1: not there).
    int altura(const QString& ventana) const { return int(programa->apilamiento().indexOf(ventana)); }
};

// When a window opened over the annual grid closes, the annual grid has the
// keyboard again, though the weekly grid was opened first: the next Supr
// empties the annual day and nothing of the week.
TEST_F(VentanasX11, ClosingAWindowGivesTheKeyboardBackToTheWindowItWasOpenedFrom) {
    anualTrasSemanal();
    if (HasFatalFailure()) return;
    const int turnosSemana = semana();
    ASSERT_GT(turnosSemana, 0);
    // Octubre's name in the header stands left of 1-oct.
    const auto octubre = irDesdeEnero(10, 1);
    ASSERT_TRUE(octubre.has_value());
    ASSERT_TRUE(celdaTras(veces("Down", 2) + veces("Right", 9)).has_value()); // 10-dic

    struct Caso {
        const char* nombre;
        std::function<void()> abrir;
        bool conDesplegable; // the window shows a box that drops down (else: a large change of the screen)
        int mes, dia;        // the annual day Supr empties then
    };
    const Caso casos[] = {
        // Herramientas › Festivos, closed with its Cerrar.
        {"Festivos",
         [&] {
             programa->tecla(QStringLiteral("alt+h"));
             programa->asentar();
             programa->tecla(QStringLiteral("f"));
         },
         false, 12, 10},
        // A double click on Octubre: the employee's statistics of the month,
        // with their department box.
        {"estadística del mes", [&] { programa->dobleClic(QPoint(octubre->left() - 12, octubre->center().y())); },
         true, 10, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_FALSE(alex(c.mes, c.dia).isEmpty());
        programa->asentar();
        const QImage antes = programa->captura();
        const auto desplegables = [&] { return programa->desplegables().size(); };
        const qsizetype cajas = desplegables();
        c.abrir();
        // The statistics are worked out first.
        const bool abierta = c.conDesplegable ? X11::esperar([&] { return desplegables() > cajas; }, 60000)
                                              : esperarCambioGrande(antes, 60000);
        if (!abierta) programa->guardarCaptura(QStringLiteral("ventana-sin-abrir"));
        ASSERT_TRUE(abierta) << "the window did not open";
        programa->asentar(3000);
        const QImage encima = programa->captura();
        programa->tecla(QStringLiteral("alt+c")); // Cerrar
        const bool cerrada = c.conDesplegable ? X11::esperar([&] { return desplegables() == cajas; }, 8000)
                                              : esperarCambioGrande(encima);
        if (!cerrada) programa->guardarCaptura(QStringLiteral("ventana-sin-cerrar"));
        ASSERT_TRUE(cerrada) << "the window did not close";
        programa->asentar();
        programa->tecla(QStringLiteral("Delete"));
        const bool borrado = X11::esperar([&] { return alex(c.mes, c.dia).isEmpty(); }, 8000);
        if (!borrado) programa->guardarCaptura(QStringLiteral("supr-tras-cerrar"));
        EXPECT_TRUE(borrado) << "Supr did not empty the annual day";
        EXPECT_EQ(semana(), turnosSemana) << "Supr deleted in the weekly grid";
    }
}

// A message raised by the shift entry belongs to it: while the box is up the
// shift entry stands above the main window and the box above it. The box's
// No closes the entry without writing.
TEST_F(VentanasX11, TheShiftEntryStaysAboveTheMainWindowWhileItsMessageIsUp) {
    anualTrasSemanal();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(irDesdeEnero(12, 10).has_value());
    const QString antes = alex(12, 10);
    ASSERT_FALSE(antes.isEmpty());
    programa->tecla(QStringLiteral("Return"));
    const auto entrada = esperarActivaDistinta({});
    ASSERT_TRUE(entrada.has_value()) << "no shift entry came up";
    ASSERT_TRUE(programa->titulo(*entrada).startsWith(QStringLiteral("10-dic-26"), Qt::CaseInsensitive))
        << programa->titulo(*entrada).toStdString();
    QList<QRect> casilla;
    ASSERT_TRUE(X11::esperar([&] {
        casilla = programa->casillasAusencia();
        return !casilla.isEmpty();
    }, 8000)) << "no Vacaciones box";
    programa->clic(casilla.front().center()); // a change: closing asks to keep it
    programa->asentar();
    programa->tecla(QStringLiteral("alt+F4")); // the window manager's close
    const auto caja = esperarActivaDistinta({*entrada});
    if (!caja) programa->guardarCaptura(QStringLiteral("entrada-sin-pregunta"));
    ASSERT_TRUE(caja.has_value()) << "no question came up";
    EXPECT_EQ(programa->titulo(*caja).toStdString(), "Kavrelo");
    const int principal = altura(programa->principal()), ventana = altura(*entrada), pregunta = altura(*caja);
    if (ventana < principal) programa->guardarCaptura(QStringLiteral("entrada-tapada"));
    EXPECT_GT(ventana, principal) << "the shift entry lies under the main window";
    EXPECT_GT(pregunta, ventana) << "the question lies under the shift entry";
    programa->tecla(QStringLiteral("Escape")); // No: nothing kept
    const bool cerrada = programa->esperarPrincipalActiva();
    if (!cerrada) programa->guardarCaptura(QStringLiteral("entrada-sin-cerrar"));
    ASSERT_TRUE(cerrada) << programa->tituloActiva().toStdString();
    EXPECT_EQ(alex(12, 10).toStdString(), antes.toStdString());
}

// The Help button of a message opens the help over the box, as F1 does: the
// help window is the top window and has the keyboard, its Cerrar closes it,
// and the box, still the same, waits for its answer.
TEST_F(VentanasX11, TheHelpButtonOfAMessageShowsTheHelpAboveTheBox) {
    anualTrasSemanal();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(irDesdeEnero(12, 10).has_value());
    const QString antes = alex(12, 10);
    ASSERT_FALSE(antes.isEmpty());
    programa->teclas({QStringLiteral("z"), QStringLiteral("z"), QStringLiteral("Return")});
    const auto caja = esperarActivaDistinta({});
    ASSERT_TRUE(caja.has_value()) << "no message came up";
    programa->teclas({QStringLiteral("Tab"), QStringLiteral("space")}); // Aceptar, then Ayuda
    const auto ayuda = esperarActivaDistinta({*caja}, 8000);
    if (!ayuda) programa->guardarCaptura(QStringLiteral("ayuda-sin-abrir"));
    ASSERT_TRUE(ayuda.has_value()) << "the help did not take the keyboard: " << programa->tituloActiva().toStdString();
    EXPECT_EQ(programa->titulo(*ayuda).toStdString(), "Ayuda de Kavrelo");
    const QStringList pila = programa->apilamiento();
    if (pila.isEmpty() || pila.last() != *ayuda) programa->guardarCaptura(QStringLiteral("ayuda-tapada"));
    ASSERT_FALSE(pila.isEmpty());
    EXPECT_EQ(pila.last(), *ayuda) << "the top window is " << programa->titulo(pila.last()).toStdString();
    EXPECT_TRUE(pila.contains(*caja)) << "the box closed";

    programa->tecla(QStringLiteral("alt+c")); // the help's Cerrar
    const bool cerrada = X11::esperar([&] { return !programa->apilamiento().contains(*ayuda); }, 8000);
    if (!cerrada) programa->guardarCaptura(QStringLiteral("ayuda-sin-cerrar"));
    EXPECT_TRUE(cerrada) << "the help's Cerrar did nothing";
    EXPECT_TRUE(X11::esperar([&] { return programa->ventanaActiva() == *caja; }, 8000))
        << "the box does not have the keyboard: " << programa->tituloActiva().toStdString();
    programa->tecla(QStringLiteral("Escape")); // the box's one answer (the keyboard is on its Ayuda)
    ASSERT_TRUE(programa->esperarPrincipalActiva()) << programa->tituloActiva().toStdString();
    EXPECT_EQ(alex(12, 10).toStdString(), antes.toStdString()) << "the unknown shift was written";
    programa->tecla(QStringLiteral("Delete"));
    EXPECT_TRUE(X11::esperar([&] { return alex(12, 10).isEmpty(); }, 8000)) << "Supr did not empty the annual day";
}

} // namespace
