#pragma once

// A test of the program on a real X display: the display of its own, the
// program on the sample company with its grids from Monday 14-dic-2026, and
// the steps every scenario takes.

#include "EscritorioX11.h"
#include "platform/DiaNumero.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class FixtureX11 : public ::testing::Test {
protected:
    explicit FixtureX11(X11::Pantalla::Gestor gestor = X11::Pantalla::Gestor::Openbox) : pantalla(gestor) {}

    // Waits for a window of the program other than `excepto` and the main
    // one to have the keyboard; its id.
    std::optional<QString> esperarActivaDistinta(const QStringList& excepto, int ms = 20000) {
        QString w;
        const bool hay = X11::esperar(
            [&] {
                w = programa->ventanaActiva();
                return !w.isEmpty() && w != programa->principal() && !excepto.contains(w);
            },
            ms);
        if (!hay) return std::nullopt;
        programa->asentar();
        return w;
    }
    static constexpr int kAnyo = 2026;
    static QDate fecha(int mes, int dia) { return QDate(kAnyo, mes, dia); }
    // A key pressed n times.
    static QStringList veces(const char* tecla, int n) {
        QStringList r;
        for (int i = 0; i < n; ++i) r << QLatin1String(tecla);
        return r;
    }

    // Starts the program with `vista` opened with the company; `preparar`
    // may change the company first.
    void arrancar(const QString& vista, const std::function<void(Database&)>& preparar = {}) {
        ASSERT_TRUE(pantalla.lista()) << pantalla.error().toStdString();
        X11::Programa::Ajustes a;
        a.vistaInicio = vista;
        a.primerDia = QStringLiteral("2026-12-14");
        programa.reset();
        programa = std::make_unique<X11::Programa>(pantalla, a, preparar);
        ASSERT_TRUE(programa->arrancar()) << programa->error().toStdString();
    }
    // Gives an employee a shift of a type (its abbreviation) on a date, in
    // place of the one there, before the program starts.
    static void ponerTurno(Database& db, const QString& apodo, const QDate& fecha, const QString& tipo) {
        const int dia = DiaNumero::deFecha(fecha);
        Statement e = db.prepare("SELECT IdEmpleado FROM Empleados WHERE Apodo = ?");
        e.bindAll(apodo);
        ASSERT_TRUE(e.step()) << apodo.toStdString();
        const int id = e.getInt(0);
        Statement d = db.prepare(
            "DELETE FROM DtosTrabajados WHERE IdTurno IN (SELECT IdTurno FROM Turnos WHERE IdEmpleado = ? AND Dia = ?)");
        d.bindAll(id, dia).exec();
        Statement t = db.prepare("DELETE FROM Turnos WHERE IdEmpleado = ? AND Dia = ?");
        t.bindAll(id, dia).exec();
        Statement n = db.prepare(
            "INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) SELECT ?, ?, IdTipoDia FROM TiposDia WHERE TipoDia = ?");
        n.bindAll(id, dia, tipo).exec();
        ASSERT_EQ(db.changes(), 1) << tipo.toStdString();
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
    // How many pixels two pictures of the screen differ in.
    static int pixelesDistintos(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return a.width() * a.height();
        int n = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* fa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* fb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) n += fa[x] != fb[x];
        }
        return n;
    }
    // Waits for the screen to change from `antes` by more than a button's
    // hover or a focus frame: a window or a calendar shown or gone.
    bool esperarCambioGrande(const QImage& antes, int ms = 8000) {
        return X11::esperar([&] { return pixelesDistintos(antes, programa->captura()) > 1500; }, ms);
    }
    // Every shift of the company between two dates.
    int turnosEntre(const QDate& desde, const QDate& hasta) {
        Statement s = programa->empresa().prepare("SELECT count(*) FROM Turnos WHERE Dia BETWEEN ? AND ?");
        s.bindAll(DiaNumero::deFecha(desde), DiaNumero::deFecha(hasta));
        return s.step() ? s.getInt(0) : -1;
    }
    // Every shift of the week the grids show.
    int semana() { return turnosEntre(fecha(12, 14), fecha(12, 20)); }
    // Who works what on each day of that week, as one text to compare.
    QString semanaEntera() { return turnosDe(fecha(12, 14), fecha(12, 20)).join(QLatin1Char(' ')); }
    // Who works what on each day between two dates, one "employee/day/type"
    // a shift.
    QStringList turnosDe(const QDate& desde, const QDate& hasta) {
        Statement s = programa->empresa().prepare(
            "SELECT IdEmpleado, Dia, IdTipoDia FROM Turnos WHERE Dia BETWEEN ? AND ? ORDER BY 1, 2");
        s.bindAll(DiaNumero::deFecha(desde), DiaNumero::deFecha(hasta));
        QStringList r;
        while (s.step()) r << QStringLiteral("%1/%2/%3").arg(s.getInt(0)).arg(s.getInt(1)).arg(s.getInt(2));
        return r;
    }
    // The cell some keys move the current one to, and others back: where it
    // stands on the screen (the grid keeps its current cell).
    std::optional<QRect> celdaVecina(const QStringList& ida, const QStringList& vuelta) {
        const QList<QRect> antes = programa->selecciones();
        programa->teclas(ida);
        programa->asentar(); // the keys handled: no cell passed on the way
        const auto r = programa->esperarSeleccionNueva(antes, 8000);
        if (!r) programa->guardarCaptura(QStringLiteral("sin-vecina"));
        programa->teclas(vuelta);
        if (r) programa->esperarSeleccionNueva({*r}, 8000);
        return r;
    }

    X11::Pantalla pantalla;
    std::unique_ptr<X11::Programa> programa;
};
