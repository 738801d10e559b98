// The weekly grid on a real X display with a window manager: the program as
// the planner starts it, real keys and clicks, the company file read back.

#include "FixtureX11.h"

#include <QThread>
#include <algorithm>
#include <functional>

namespace {

class SemanalX11 : public FixtureX11 {
protected:
    // The first day of a pending swap blinks red, a few times a second.
    bool parpadeaIntercambio() {
        for (int i = 0; i < 4; ++i) {
            if (!programa->areas(qRgb(255, 0, 0)).isEmpty()) return true;
            QThread::msleep(100);
        }
        return false;
    }

    // A message of the weekly grid: its name, and what brings it up, given
    // where Álex's 14-dic and Bea's 16-dic stand.
    struct Mensaje {
        const char* nombre;
        std::function<void(const QRect& alex, const QRect& bea)> mostrar;
    };
    // The program started with the monthly grid, then the weekly one opened
    // (Bea with a 24-hour guard on 15-dic: a Mañana on her 16-dic overlaps
    // it); the message brought up and answered; then Supr must delete Bea's
    // 16-dic, the weekly current cell, and nothing else.
    void tecladoTrasMensaje(const Mensaje& m) {
        const auto bea = [&] { return programa->turno(QStringLiteral("Bea"), fecha(12, 16)); };
        const auto alex = [&] { return programa->turno(QStringLiteral("Álex"), fecha(12, 14)); };
        arrancar(QStringLiteral("Horarios"),
                 [](Database& db) { ponerTurno(db, QStringLiteral("Bea"), fecha(12, 15), QStringLiteral("G")); });
        if (HasFatalFailure()) return;
        const QList<QRect> mensual = programa->selecciones();
        programa->tecla(QStringLiteral("ctrl+s")); // Formularios › Semanal
        ASSERT_TRUE(clicCeldaNueva(mensual));
        // Álex's 14-dic is the current cell; Bea's 16-dic is past a separator
        // row, and two days of three columns with a separator column each.
        const QList<QRect> actual = programa->selecciones();
        const auto enAlex =
            std::find_if(actual.begin(), actual.end(), [&](const QRect& r) { return !mensual.contains(r); });
        ASSERT_NE(enAlex, actual.end());
        const auto enBea = celdaVecina(veces("Down", 3) + veces("Right", 8), veces("Up", 3) + veces("Left", 8));
        ASSERT_TRUE(enBea.has_value());
        ASSERT_EQ(alex(), QStringLiteral("M"));
        ASSERT_FALSE(bea().isEmpty());
        ASSERT_NE(bea(), QStringLiteral("M"));
        const QString semanaAntes = semanaEntera();
        const int turnosSemana = semana();

        m.mostrar(*enAlex, *enBea);
        if (HasFatalFailure()) return;
        aceptarMensaje();
        if (HasFatalFailure()) return;
        EXPECT_EQ(semanaEntera().toStdString(), semanaAntes.toStdString()) << "written despite the message";
        programa->tecla(QStringLiteral("Delete"));
        const bool borrado = X11::esperar([&] { return bea().isEmpty(); }, 8000);
        if (!borrado) programa->guardarCaptura(QStringLiteral("mensaje-semanal"));
        EXPECT_TRUE(borrado) << "Supr did not delete the weekly cell";
        EXPECT_EQ(alex(), QStringLiteral("M")) << "Supr deleted elsewhere";
        EXPECT_EQ(semana(), turnosSemana - 1);
    }
};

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

// A pending swap ends when the weekly window stops being the active one:
// with another program's window activated, the click on another day that
// brings the planner back swaps nothing; without leaving, it swaps the days.
TEST_F(SemanalX11, APendingSwapEndsWhenTheWindowIsLeft) {
    arrancar(QStringLiteral("Semanal"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    const QList<QRect> actual = programa->selecciones();
    ASSERT_EQ(actual.size(), 1);
    const QPoint primera = actual.front().center();
    const auto otra = celdaVecina(veces("Down", 3), veces("Up", 3)); // the next employee's day, past a thin separator row
    ASSERT_TRUE(otra.has_value());
    struct Caso {
        const char* nombre;
        bool salir; // another program's window made the active one, no key given
        bool intercambia;
    };
    const Caso casos[] = {{"otra ventana activa y vuelta", true, false}, {"sin salir", false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        programa->clic(primera);
        programa->asentar();
        // Copied first, "Pegar" is enabled: the menu's items are counted as they stand.
        programa->tecla(QStringLiteral("ctrl+c"));
        programa->clic(primera, 3);
        programa->asentar();
        programa->teclas(veces("Down", 4) << QStringLiteral("Return")); // "Intercambiar turnos"
        ASSERT_TRUE(X11::esperar([&] { return parpadeaIntercambio(); }, 8000)) << "no swap started";
        const QString antes = semanaEntera();
        std::unique_ptr<X11::OtraVentana> otroPrograma;
        if (c.salir) {
            otroPrograma = std::make_unique<X11::OtraVentana>(pantalla, QPoint(0, 900));
            ASSERT_TRUE(X11::esperar([&] { return !programa->principalActiva(); }))
                << "the other program's window did not become the active one";
            // As long as a planner takes there: the program sees itself left
            // (the swap, ended, blinks no more), or the swap's time runs short.
            EXPECT_TRUE(X11::esperar([&] { return !parpadeaIntercambio(); }, 6000)) << "the swap still blinks";
        }
        programa->clic(otra->center());
        ASSERT_TRUE(programa->esperarPrincipalActiva());
        // The click reached the grid: the day clicked is its current cell.
        EXPECT_TRUE(X11::esperar([&] { return programa->selecciones().contains(*otra); }, 8000));
        if (c.intercambia) {
            const bool cambiado = X11::esperar([&] { return semanaEntera() != antes; }, 8000);
            if (!cambiado) programa->guardarCaptura(QStringLiteral("intercambio"));
            EXPECT_TRUE(cambiado) << "the click did not swap the days";
        } else {
            EXPECT_EQ(semanaEntera().toStdString(), antes.toStdString()) << "the swap survived the window being left";
        }
    }
}

// The weekly grid's messages, raised with the monthly grid opened first: a
// paste refused for an overlap, and a swap refused for an overlap. After each
// the keyboard is on the weekly cell again: Supr deletes that shift, nothing
// of the monthly grid's current cell, and nothing else changed.
TEST_F(SemanalX11, AfterARefusalTheKeyboardIsBackOnTheWeeklyCell) {
    const Mensaje casos[] = {
        {"pegar con solape",
         [&](const QRect&, const QRect& bea) {
             programa->tecla(QStringLiteral("ctrl+c")); // Álex's Mañana
             programa->clic(bea.center());
             programa->asentar();
             programa->tecla(QStringLiteral("ctrl+v"));
         }},
        // The pop-up menu on Álex's day while Bea's is the current cell: the
        // swap starts from the day clicked.
        {"intercambio con solape",
         [&](const QRect& alex, const QRect& bea) {
             programa->tecla(QStringLiteral("ctrl+c"));
             programa->clic(bea.center());
             programa->asentar();
             programa->clic(alex.center(), 3);
             programa->asentar();
             programa->teclas(veces("Down", 4) << QStringLiteral("Return")); // "Intercambiar turnos"
             ASSERT_TRUE(X11::esperar([&] { return parpadeaIntercambio(); }, 8000)) << "no swap started";
             programa->clic(bea.center());
         }},
    };
    for (const Mensaje& c : casos) {
        SCOPED_TRACE(c.nombre);
        tecladoTrasMensaje(c);
        if (HasFatalFailure()) return;
    }
}

// The question before deleting the whole week, answered No, gives the
// keyboard back to the weekly cell as the refusals do.
TEST_F(SemanalX11, AfterTheQuestionTheKeyboardIsBackOnTheWeeklyCell) {
    tecladoTrasMensaje({"borrar la semana", [&](const QRect&, const QRect& bea) {
                            programa->clic(bea.center());
                            programa->asentar();
                            programa->tecla(QStringLiteral("shift+Delete"));
                        }});
}

// The right button with Ctrl held opens no pop-up menu: the keys that
// follow move the grid's current cell. Keys given in the comment box
// reach the window first: any key ends a pending swap, and Esc closes the
// window. Nothing of the week is written.
TEST_F(SemanalX11, TheCommentBoxPassesItsKeysAndAKeyWithTheRightButtonOpensNoMenu) {
    // Every day of the week has a comment, in red solid blocks: the comment
    // box shows it in an area of its own, the lowest red one of the window.
    arrancar(QStringLiteral("Semanal"), [](Database& db) {
        const int lunes = DiaNumero::deFecha(fecha(12, 14));
        db.prepare("DELETE FROM DiaEmple WHERE Dia BETWEEN ? AND ?").bindAll(lunes, lunes + 6).exec();
        for (int d = 0; d < 7; ++d)
            db.prepare("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) SELECT IdEmpleado, ?, ? FROM Empleados")
                .bindAll(lunes + d, QStringLiteral("████████"))
                .exec();
    });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    const QList<QRect> actual = programa->selecciones();
    ASSERT_EQ(actual.size(), 1);
    const QPoint primera = actual.front().center();
    const auto otra = celdaVecina(veces("Down", 3), veces("Up", 3)); // the next employee's day
    ASSERT_TRUE(otra.has_value());
    const QString antes = semanaEntera();
    const auto rojas = [&] { return programa->areas(qRgb(255, 0, 0)); };
    const auto cajaComentario = [&]() -> std::optional<QRect> {
        const QList<QRect> a = rojas();
        if (a.isEmpty()) return std::nullopt;
        return *std::max_element(a.begin(), a.end(), [](const QRect& x, const QRect& y) { return x.y() < y.y(); });
    };
    const auto coment = cajaComentario();
    ASSERT_TRUE(coment.has_value()) << "no comment on the screen";
    // The swap's first day blinks red in the grid, above the comment box.
    const auto parpadea = [&] {
        for (int i = 0; i < 4; ++i) {
            for (const QRect& r : rojas())
                if (r.bottom() < coment->top()) return true;
            QThread::msleep(100);
        }
        return false;
    };

    // The right button with Ctrl held: no menu takes the keys, the grid does.
    pantalla.xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
    programa->clic(primera, 3);
    pantalla.xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")});
    programa->asentar();
    programa->tecla(QStringLiteral("Down"));
    const bool sinMenu = X11::esperar(
        [&] {
            const QList<QRect> s = programa->selecciones();
            return std::any_of(s.begin(), s.end(), [&](const QRect& r) { return r.top() > actual.front().bottom(); });
        },
        4000);
    programa->tecla(QStringLiteral("Up"));
    ASSERT_TRUE(X11::esperar([&] { return programa->selecciones().contains(actual.front()); }, 4000));
    if (!sinMenu) programa->guardarCaptura(QStringLiteral("menu-con-tecla"));
    ASSERT_TRUE(sinMenu) << "the right button opened the menu with Ctrl held";

    // A swap armed, then a key in the comment box: the click on another day swaps nothing.
    programa->clic(primera);
    programa->asentar();
    programa->tecla(QStringLiteral("ctrl+c"));
    programa->clic(primera, 3);
    programa->asentar();
    programa->teclas(veces("Down", 4) << QStringLiteral("Return")); // "Intercambiar turnos"
    const bool arrancado = X11::esperar(parpadea, 8000);
    if (!arrancado) programa->guardarCaptura(QStringLiteral("sin-intercambio"));
    ASSERT_TRUE(arrancado) << "no swap started";
    programa->clic(coment->center());
    programa->asentar();
    programa->tecla(QStringLiteral("Right"));
    programa->clic(otra->center());
    EXPECT_TRUE(X11::esperar([&] { return programa->selecciones().contains(*otra); }, 8000));
    programa->asentar();
    EXPECT_EQ(semanaEntera().toStdString(), antes.toStdString()) << "swapped after a key in the comment box";

    // Esc in the comment box closes the window.
    programa->clic(coment->center());
    programa->asentar();
    programa->tecla(QStringLiteral("Escape"));
    EXPECT_TRUE(X11::esperar([&] { return programa->selecciones().isEmpty(); }, 3000))
        << "Esc in the comment box left the window open";
    EXPECT_EQ(semanaEntera().toStdString(), antes.toStdString());
}

} // namespace
