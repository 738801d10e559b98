#pragma once

// A test of the program on a real X display: the display of its own, the
// program on the sample company with its grids from Monday 14-dic-2026, and
// the steps every scenario takes.

#include "EscritorioX11.h"
#include "platform/DiaNumero.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

class FixtureX11 : public ::testing::Test {
protected:
    static constexpr int kAnyo = 2026;
    static QDate fecha(int mes, int dia) { return QDate(kAnyo, mes, dia); }
    // A key pressed n times.
    static QStringList veces(const char* tecla, int n) {
        QStringList r;
        for (int i = 0; i < n; ++i) r << QLatin1String(tecla);
        return r;
    }

    // Starts the program with `vista` opened with the company.
    void arrancar(const QString& vista) {
        ASSERT_TRUE(pantalla.lista()) << pantalla.error().toStdString();
        X11::Programa::Ajustes a;
        a.vistaInicio = vista;
        a.primerDia = QStringLiteral("2026-12-14");
        programa.reset();
        programa = std::make_unique<X11::Programa>(pantalla, a);
        ASSERT_TRUE(programa->arrancar()) << programa->error().toStdString();
    }
    // A grid just opened: its current cell (the one selected cell not among
    // `antes`) clicked, so that the grid has the keyboard.
    bool clicCeldaNueva(const QList<QRect>& antes = {}) {
        const auto celda = programa->esperarSeleccionNueva(antes);
        if (!celda) return false;
        programa->clic(celda->center());
        programa->asentar();
        return true;
    }
    // A message box is up: Enter answers it, and the main window is active again.
    void aceptarMensaje() {
        const auto titulo = programa->esperarOtraActiva();
        ASSERT_TRUE(titulo.has_value()) << "no message came up";
        programa->tecla(QStringLiteral("Return"));
        const bool cerrado = programa->esperarPrincipalActiva();
        if (!cerrado) programa->guardarCaptura(QStringLiteral("mensaje-abierto"));
        ASSERT_TRUE(cerrado) << "the message did not close: " << titulo->toStdString() << " / "
                             << programa->tituloActiva().toStdString();
    }
    // Every shift of the company between two dates.
    int turnosEntre(const QDate& desde, const QDate& hasta) {
        Statement s = programa->empresa().prepare("SELECT count(*) FROM Turnos WHERE Dia BETWEEN ? AND ?");
        s.bindAll(DiaNumero::deFecha(desde), DiaNumero::deFecha(hasta));
        return s.step() ? s.getInt(0) : -1;
    }
    // Every shift of the week the grids show.
    int semana() { return turnosEntre(fecha(12, 14), fecha(12, 20)); }

    X11::Pantalla pantalla;
    std::unique_ptr<X11::Programa> programa;
};
