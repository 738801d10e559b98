// Which of the main window's views is active on a real X display with a
// window manager: the one the planner clicked, brought forward or went back
// to, never a minimised one; its grid has the keyboard. Each scenario reads
// the company file back after the keys.

#include "FixtureX11.h"

#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// The month titles of the generation period's calendars.
const QRgb kColorMesCalendario = qRgb(34, 14, 158);

class ActivacionX11 : public FixtureX11 {
protected:
    explicit ActivacionX11(X11::Pantalla::Gestor gestor = X11::Pantalla::Gestor::Openbox) : FixtureX11(gestor) {}

    // Every employee works every day from 14-dic to 27-dic: whichever cell a
    // key lands on has a shift to delete.
    static void llenar(Database& db) {
        for (int d = 14; d <= 27; ++d) rellenarDia(db, fecha(12, d));
    }
    static void rellenarDia(Database& db, const QDate& f) {
        const int dia = DiaNumero::deFecha(f);
        Statement t = db.prepare(
            "INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) SELECT e.IdEmpleado, ?, (SELECT IdTipoDia FROM Turnos "
            "WHERE Dia = ? LIMIT 1) FROM Empleados e WHERE NOT EXISTS (SELECT 1 FROM Turnos t WHERE "
            "t.IdEmpleado = e.IdEmpleado AND t.Dia = ?) AND (e.Cese IS NULL OR e.Cese >= ?) AND "
            "(e.FechaAntig IS NULL OR e.FechaAntig <= ?)");
        t.bindAll(dia, DiaNumero::deFecha(fecha(12, 14)), dia, dia, dia).exec();
    }
    int dia(int d) { return turnosEntre(fecha(12, d), fecha(12, d)); }

    // The window area, where its background shows round the first view.
    QRect area() const {
        QRect r;
        for (const QRect& a : programa->areas(X11::Programa::kColorAreaVistas)) r |= a;
        return r;
    }
    // The grids' current cells, from left to right.
    QList<QRect> celdas() const {
        QList<QRect> r = programa->selecciones();
        std::sort(r.begin(), r.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        return r;
    }
    // Ventana › Mosaico vertical: the views side by side, the active one right.
    QList<QRect> enMosaico(int vistas) {
        programa->tecla(QStringLiteral("ctrl+F9"));
        programa->asentar(1000);
        QList<QRect> r;
        X11::esperar([&] { return (r = celdas()).size() == vistas; }, 8000);
        if (r.size() != vistas) programa->guardarCaptura(QStringLiteral("mosaico"));
        return r;
    }
    // The refusal's message, raised while the mouse button is down: the
    // planner turns to it (the window manager may not have given it the
    // keyboard) and answers Aceptar with Enter.
    void aceptarAviso() {
        QString caja;
        const bool hay = X11::esperar(
            [&] {
                for (const QString& w : programa->ventanas(QStringLiteral("^Kavrelo$")))
                    if (w != programa->principal()) caja = w;
                return !caja.isEmpty();
            },
            8000);
        if (!hay) programa->guardarCaptura(QStringLiteral("sin-aviso"));
        ASSERT_TRUE(hay) << "no message came up";
        if (pantalla.conGestor()) {
            pantalla.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), caja});
        } else {
            // With no window manager nothing but the program gives the box the keyboard.
            const bool suya = X11::esperar([&] { return programa->ventanaActiva() == caja; }, 8000);
            if (!suya) programa->guardarCaptura(QStringLiteral("aviso-sin-teclado"));
            ASSERT_TRUE(suya) << "the message does not have the keyboard";
        }
        programa->asentar();
        programa->tecla(QStringLiteral("Return"));
        const bool cerrado = programa->esperarPrincipalActiva();
        if (!cerrado) programa->guardarCaptura(QStringLiteral("aviso-abierto"));
        ASSERT_TRUE(cerrado) << "the message did not close";
    }
    // A refused code (zz) typed in the cell of the mosaic's view on the
    // right, then a click on the cell of the one on the left, and the
    // refusal's message answered.
    void rehusadoYClic(const QList<QRect>& c) {
        programa->clic(c[1].center());
        programa->asentar();
        programa->teclas({QStringLiteral("z"), QStringLiteral("z")});
        programa->asentar();
        programa->clic(c[0].center());
        aceptarAviso();
        if (HasFatalFailure()) return;
        programa->asentar();
    }
    // The pixels in the grids' selection colour.
    int seleccionado() const {
        int n = 0;
        for (const QRect& r : programa->selecciones()) n += r.width() * r.height();
        return n;
    }
    // The view on the left of a mosaic minimised from its title bar's menu.
    // `zona`: the window area, as it showed before the mosaic covered it.
    void minimizarIzquierda(const QRect& zona, const QRect& celda) {
        programa->clic(celda.center());
        programa->asentar();
        programa->clic(QPoint(zona.left() + zona.width() / 4, zona.top() + 8), 3);
        programa->asentar(1000);
        programa->tecla(QStringLiteral("n"));
        const bool minimizada = X11::esperar([&] { return celdas().size() == 1; }, 8000);
        if (!minimizada) programa->guardarCaptura(QStringLiteral("sin-minimizar"));
        ASSERT_TRUE(minimizada) << "the view was not minimised";
        programa->asentar();
    }
    // Waits for a window titled `titulo` to have the keyboard.
    bool esperarTitulo(const QString& titulo, const char* captura) {
        const bool ok = X11::esperar([&] { return programa->tituloActiva() == titulo; }, 20000);
        if (!ok) programa->guardarCaptura(QString::fromLatin1(captura));
        programa->asentar();
        return ok;
    }
    // A message other than the windows `antes` has the keyboard: Enter
    // answers its default button; the message's window.
    QString responderMensaje(const QStringList& antes, const char* captura) {
        QString w;
        const bool hay = X11::esperar(
            [&] {
                w = programa->ventanaActiva();
                return !w.isEmpty() && !antes.contains(w) && w != programa->principal();
            },
            20000);
        if (!hay) programa->guardarCaptura(QString::fromLatin1(captura));
        EXPECT_TRUE(hay) << "no message came up: " << captura;
        if (!hay) return {};
        programa->asentar();
        programa->tecla(QStringLiteral("Return"));
        return w;
    }
    // The keys that take a month calendar from one date to another: the
    // page keys a month each (keeping the day where the month has it), then
    // the arrows a day each.
    static QStringList haciaFecha(const QDate& de, const QDate& a) {
        const int meses = (a.year() - de.year()) * 12 + a.month() - de.month();
        QStringList r = veces(meses < 0 ? "Prior" : "Next", std::abs(meses));
        const int dias = a.day() - std::min(de.day(), a.daysInMonth());
        return r + veces(dias < 0 ? "Left" : "Right", std::abs(dias));
    }
    // The wizard, open at its first step, driven through to "Finalizar":
    // the first of the company's shift types chosen with "Buscar", the first
    // two employees of the list (Álex and Bea) checked, the period 21-dic to
    // 27-dic set on the calendars, the generation run and its result accepted.
    void generarSemanaSiguiente(const QString& asistente) {
        const QString ventana = programa->ventanaActiva();
        programa->tecla(QStringLiteral("ctrl+b"));
        const auto tipos = esperarActivaDistinta({ventana});
        if (!tipos) programa->guardarCaptura(QStringLiteral("sin-tipos"));
        ASSERT_TRUE(tipos.has_value()) << "the shift-type list did not open";
        // The keyboard starts on "Aceptar"; the list comes before it.
        programa->teclas({QStringLiteral("shift+Tab"), QStringLiteral("Home"), QStringLiteral("space"),
                          QStringLiteral("Return")});
        ASSERT_TRUE(esperarTitulo(asistente, "tipos-abiertos")) << programa->tituloActiva().toStdString();

        // The employees: the list takes the keyboard with its first row
        // current; the check box is in the row's first column.
        programa->tecla(QStringLiteral("alt+s"));
        programa->asentar(1000);
        programa->tecla(QStringLiteral("Tab"));
        const bool lista = programa->esperarSeleccionNueva({}, 8000).has_value();
        if (!lista) programa->guardarCaptura(QStringLiteral("sin-empleados"));
        ASSERT_TRUE(lista) << "the employee list did not take the keyboard";
        programa->teclas({QStringLiteral("ctrl+Home"), QStringLiteral("space"), QStringLiteral("Down"),
                          QStringLiteral("space")});
        programa->asentar();

        // The period: each calendar's month title clicked, then its keys.
        programa->tecla(QStringLiteral("alt+s"));
        QList<QRect> meses;
        const bool calendarios = X11::esperar([&] { return programa->areas(kColorMesCalendario).size() == 2; }, 8000);
        if (!calendarios) programa->guardarCaptura(QStringLiteral("sin-calendarios"));
        ASSERT_TRUE(calendarios) << "the period's calendars are not shown";
        programa->asentar();
        meses = programa->areas(kColorMesCalendario);
        ASSERT_EQ(meses.size(), 2);
        std::sort(meses.begin(), meses.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        const QDate hoy = QDate::currentDate(); // the program starts "Desde" today, "Hasta" on 31-dic
        const QDate inicios[] = {hoy, QDate(hoy.year(), 12, 31)};
        const QDate fechas[] = {fecha(12, 21), fecha(12, 27)};
        for (int i = 0; i < 2; ++i) {
            programa->clic(meses[i].center());
            programa->asentar();
            programa->teclas(haciaFecha(inicios[i], fechas[i]));
            programa->asentar();
        }
        programa->tecla(QStringLiteral("alt+s"));

        // The run over, "Finalizar" asks before writing: "Sí".
        std::optional<QString> pregunta;
        const bool preguntado = X11::esperar(
            [&] {
                programa->tecla(QStringLiteral("alt+f"));
                pregunta = esperarActivaDistinta({ventana}, 1000);
                return pregunta.has_value();
            },
            60000);
        if (!preguntado) programa->guardarCaptura(QStringLiteral("sin-finalizar"));
        ASSERT_TRUE(preguntado) << "no question after Finalizar";
        programa->tecla(QStringLiteral("Return"));
    }
    // Archivo › Copias de Seguridad.
    void copiasSeguridad() {
        programa->tecla(QStringLiteral("alt+a"));
        programa->asentar();
        programa->tecla(QStringLiteral("c"));
        ASSERT_TRUE(esperarTitulo(QStringLiteral("Copias de Seguridad"), "sin-copias"))
            << "the backup window did not open";
    }
    // The company opened again with its weekly grid: the window area shows
    // its current cell and the main window is active.
    void reabierta(const char* captura) {
        const bool principal = programa->esperarPrincipalActiva();
        const bool celda = principal && programa->esperarSeleccionNueva({}).has_value();
        if (!celda) programa->guardarCaptura(QString::fromLatin1(captura));
        ASSERT_TRUE(celda) << "the weekly grid did not come back";
        programa->asentar(1500);
        // The copy compacts the company into a new file: read that one.
        programa->releerEmpresa();
    }
    // Horarios (the start view) on 21-dic, then Semanal and Anual opened from
    // it in turn; Anual, on top and active, on 6-dic.
    void tresVistas() {
        ASSERT_TRUE(clicCeldaNueva()) << "the monthly grid shows no current cell";
        programa->teclas(veces("Right", 7)); // 21-dic, past the week
        programa->asentar();
        QList<QRect> antes = programa->selecciones();
        programa->tecla(QStringLiteral("ctrl+s"));
        ASSERT_TRUE(clicCeldaNueva(antes)) << "the weekly grid shows no current cell";
        antes = programa->selecciones();
        programa->tecla(QStringLiteral("ctrl+a"));
        ASSERT_TRUE(clicCeldaNueva(antes)) << "the annual grid shows no current cell";
        programa->teclas(veces("Down", 11) + veces("Right", 5)); // 6-dic
        programa->asentar();
    }
    // Ventana › n.
    void ventana(int n) {
        programa->tecla(QStringLiteral("alt+v"));
        programa->asentar();
        programa->tecla(QString::number(n));
        programa->asentar(1000);
    }
    // The employee's department whose shift of a day is among `antes` and no
    // longer in the company.
    QString dptoQuitado(const QStringList& antes, const QDate& dia) {
        const QStringList ahora = turnosDe(dia, dia);
        for (const QString& t : antes)
            if (!ahora.contains(t)) {
                Statement e = programa->empresa().prepare("SELECT Dpto FROM Empleados WHERE IdEmpleado = ?");
                e.bindAll(t.section(QLatin1Char('/'), 0, 0).toInt());
                return e.step() ? e.getText(0) : QString();
            }
        return {};
    }
    void pulsarSupr(const std::function<bool()>& hecho, const char* captura) {
        programa->tecla(QStringLiteral("Delete"));
        const bool ok = X11::esperar(hecho, 8000);
        if (!ok) programa->guardarCaptura(QString::fromLatin1(captura));
        EXPECT_TRUE(ok) << "Supr did not act in the active grid";
    }
};

// Scenarios run with the window manager and with none: then only the program
// itself decides which of its windows has the keyboard.
class ActivacionGestor : public ActivacionX11, public ::testing::WithParamInterface<X11::Pantalla::Gestor> {
protected:
    ActivacionGestor() : ActivacionX11(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Pantallas, ActivacionGestor,
                         ::testing::Values(X11::Pantalla::Gestor::Openbox, X11::Pantalla::Gestor::Ninguno),
                         [](const ::testing::TestParamInfo<X11::Pantalla::Gestor>& i) {
                             return i.param == X11::Pantalla::Gestor::Openbox ? "Openbox" : "SinGestor";
                         });

// The first key after the start, and after each way a view is brought
// forward (the Formularios menu, Ventana › n, Ctrl+Tab), lands in that
// view's grid at its current cell, with no click.
TEST_P(ActivacionGestor, TheKeyLandsInTheGridOfTheViewBroughtForward) {
    arrancar(QStringLiteral("Semanal"), [](Database& db) { llenar(db); });
    if (HasFatalFailure()) return;
    const bool celda = programa->esperarSeleccionNueva({}).has_value();
    if (!celda) programa->guardarCaptura(QStringLiteral("inicio"));
    ASSERT_TRUE(celda) << "the weekly grid shows no current cell";
    programa->asentar(1000);
    int semanaAntes = semana();
    const int dia21 = dia(21);

    // The start.
    pulsarSupr([&] { return semana() == semanaAntes - 1; }, "tras-inicio");
    semanaAntes = semana();

    // Formularios › Horarios, to 21-dic, past the week.
    const QList<QRect> semanal = programa->selecciones();
    programa->tecla(QStringLiteral("ctrl+h"));
    ASSERT_TRUE(programa->esperarSeleccionNueva(semanal).has_value()) << "the monthly grid shows no current cell";
    programa->asentar(1000);
    programa->teclas(veces("Right", 7));
    programa->asentar();
    pulsarSupr([&] { return dia(21) == dia21 - 1; }, "tras-formularios");
    EXPECT_EQ(semana(), semanaAntes);

    // Ventana › 1: the weekly grid.
    programa->tecla(QStringLiteral("alt+v"));
    programa->asentar();
    programa->tecla(QStringLiteral("1"));
    programa->asentar(1000);
    programa->teclas(veces("Down", 6)); // David's Monday
    programa->asentar();
    pulsarSupr([&] { return semana() == semanaAntes - 1; }, "tras-ventana");
    EXPECT_EQ(dia(21), dia21 - 1) << "the key acted in the monthly grid";
    semanaAntes = semana();

    // Ctrl+Tab: the monthly grid again.
    programa->tecla(QStringLiteral("ctrl+Tab"));
    programa->asentar(1000);
    programa->tecla(QStringLiteral("Down"));
    programa->asentar();
    pulsarSupr([&] { return dia(21) == dia21 - 2; }, "tras-ctrl-tab");
    EXPECT_EQ(semana(), semanaAntes) << "the key acted in the weekly grid";
}

// The help window closed with its Cerrar: the grid it was opened over has
// the keyboard again, and Supr empties its current cell.
TEST_P(ActivacionGestor, ClosingTheHelpGivesTheKeyboardBackToTheGrid) {
    arrancar(QStringLiteral("Semanal"), [](Database& db) { llenar(db); });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(programa->esperarSeleccionNueva({}).has_value()) << "the weekly grid shows no current cell";
    programa->asentar(1000);
    const int semanaAntes = semana();
    programa->tecla(QStringLiteral("F1"));
    ASSERT_TRUE(esperarTitulo(QStringLiteral("Ayuda de Kavrelo"), "sin-ayuda")) << "F1 opened no help";
    programa->tecla(QStringLiteral("alt+c"));
    const bool vuelta = programa->esperarPrincipalActiva();
    if (!vuelta) programa->guardarCaptura(QStringLiteral("tras-ayuda"));
    ASSERT_TRUE(vuelta) << "the main window did not take the keyboard back; it has: "
                        << programa->ventanaActiva().toStdString();
    pulsarSupr([&] { return semana() == semanaAntes - 1; }, "supr-tras-ayuda");
}

// A click on another view ends a refused entry of the monthly grid: once the
// message is answered, that view is the active one with the keyboard, at the
// cell clicked; the monthly cell keeps its shift.
TEST_P(ActivacionGestor, AClickOnAnotherViewAfterARefusedEntryGoesToThatView) {
    arrancar(QStringLiteral("Semanal"), [](Database& db) { llenar(db); });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva()) << "the weekly grid shows no current cell";
    const QList<QRect> semanal = programa->selecciones();
    programa->tecla(QStringLiteral("ctrl+h"));
    ASSERT_TRUE(clicCeldaNueva(semanal)) << "the monthly grid shows no current cell";
    programa->teclas(veces("Right", 7)); // 21-dic, past the week
    programa->asentar();
    const QList<QRect> c = enMosaico(2); // weekly, monthly
    ASSERT_EQ(c.size(), 2);
    const int semanaAntes = semana();
    const int dia21 = dia(21);

    // zz in the monthly grid, then a click on the weekly grid's cell.
    rehusadoYClic(c);
    if (HasFatalFailure()) return;
    pulsarSupr([&] { return semana() == semanaAntes - 1; }, "zz-mensual");
    EXPECT_EQ(dia(21), dia21) << "the key acted in the monthly grid";
}

// The other way round: a refused entry of the annual grid ended by a click
// on the monthly grid. The monthly grid is then the active one with the
// keyboard at the cell clicked; nothing of the annual year goes.
TEST_P(ActivacionGestor, AClickOnTheMonthlyGridAfterARefusedAnnualEntryGoesThere) {
    arrancar(QStringLiteral("Horarios"), [](Database& db) { llenar(db); });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva()) << "the monthly grid shows no current cell";
    programa->teclas(veces("Right", 7)); // 21-dic
    programa->asentar();
    const QList<QRect> mensual = programa->selecciones();
    programa->tecla(QStringLiteral("ctrl+a"));
    ASSERT_TRUE(clicCeldaNueva(mensual)) << "the annual grid shows no current cell";
    const QList<QRect> c = enMosaico(2); // monthly, annual
    ASSERT_EQ(c.size(), 2);
    const int anyo = turnosEntre(fecha(1, 1), fecha(12, 13));
    const int dia21 = dia(21);

    // zz in the annual grid, then a click on the monthly grid's cell.
    rehusadoYClic(c);
    if (HasFatalFailure()) return;
    pulsarSupr([&] { return dia(21) == dia21 - 1; }, "zz-anual");
    EXPECT_EQ(turnosEntre(fecha(1, 1), fecha(12, 13)), anyo) << "the key acted in the annual grid";
}

// Closing a view that is not the active one (its close box pressed, which
// makes it active for the press) leaves the view the planner was using
// active with the keyboard: Supr deletes the annual grid's 6-dic, never the
// cell of the monthly grid the weekly one was opened from.
TEST_P(ActivacionGestor, ClosingAViewBehindLeavesTheActiveOneActive) {
    arrancar(QStringLiteral("Horarios"), [](Database& db) {
        llenar(db);
        rellenarDia(db, fecha(12, 6));
    });
    if (HasFatalFailure()) return;
    const QRect zona = area();
    ASSERT_TRUE(zona.isValid()) << "the window area does not show";
    tresVistas();
    if (HasFatalFailure()) return;
    // Ventana › Mosaico horizontal: the views one under the other, each the
    // area's width, in the order they were used (the annual grid, the
    // active one, at the bottom).
    programa->tecla(QStringLiteral("ctrl+F8"));
    programa->asentar(1500);
    const int semanaAntes = semana();
    const int dia21 = dia(21);
    const int dia6 = dia(6);

    // The weekly grid's close box, at the right end of its title bar.
    const int alto = zona.height() / 3;
    const auto puestos = [&] { return programa->areas(X11::Programa::kColorPuestos).size(); };
    ASSERT_EQ(puestos(), 2) << "the monthly and the weekly grid's staffing buttons do not show";
    programa->clic(QPoint(zona.right() - 12, zona.top() + alto + 10));
    const bool cerrada = X11::esperar([&] { return puestos() == 1; }, 8000);
    if (!cerrada) programa->guardarCaptura(QStringLiteral("semanal-sin-cerrar"));
    ASSERT_TRUE(cerrada) << "the weekly grid did not close";
    programa->asentar(1000);
    pulsarSupr([&] { return dia(6) == dia6 - 1; }, "tras-cerrar-detras");
    EXPECT_EQ(dia(21), dia21) << "the key acted in the monthly grid";
    EXPECT_EQ(semana(), semanaAntes);
}

// Ctrl+F4 closes the active view; the view used before it is active again,
// with the keyboard, not the one it was opened from.
TEST_F(ActivacionX11, CtrlF4ClosesTheActiveViewAndGoesBackToTheOneUsedBefore) {
    arrancar(QStringLiteral("Horarios"), [](Database& db) {
        llenar(db);
        rellenarDia(db, fecha(12, 6));
    });
    if (HasFatalFailure()) return;
    tresVistas();
    if (HasFatalFailure()) return;
    const int semanaAntes = semana();
    const int dia21 = dia(21);
    const int dia6 = dia(6);
    ventana(1); // Horarios
    ventana(3); // Anual again
    const QImage antes = programa->captura();
    programa->tecla(QStringLiteral("ctrl+F4"));
    const bool cerrada = esperarCambioGrande(antes);
    if (!cerrada) programa->guardarCaptura(QStringLiteral("ctrl-f4"));
    ASSERT_TRUE(cerrada) << "Ctrl+F4 closed nothing";
    programa->asentar(1000);

    pulsarSupr([&] { return dia(21) == dia21 - 1; }, "tras-ctrl-f4");
    EXPECT_EQ(dia(6), dia6) << "the annual grid is still there";
    EXPECT_EQ(semana(), semanaAntes) << "the key acted in the weekly grid";

    // Again, on the monthly grid and its own menu bar: the weekly grid is
    // the one left, with the keyboard.
    const QImage antesMensual = programa->captura();
    programa->tecla(QStringLiteral("ctrl+F4"));
    const bool mensualCerrada = esperarCambioGrande(antesMensual);
    if (!mensualCerrada) programa->guardarCaptura(QStringLiteral("ctrl-f4-mensual"));
    ASSERT_TRUE(mensualCerrada) << "Ctrl+F4 did not close the monthly grid";
    programa->asentar(1000);
    pulsarSupr([&] { return semana() == semanaAntes - 1; }, "tras-ctrl-f4-mensual");
    EXPECT_EQ(dia(21), dia21 - 1);
    EXPECT_EQ(dia(6), dia6);
}

// With the views maximised, the view brought forward (Ctrl+Tab, Ventana › n)
// has its current cell under the keyboard, never its department list.
TEST_F(ActivacionX11, AMaximisedViewBroughtForwardHasItsGridWithTheKeyboard) {
    arrancar(QStringLiteral("Horarios"), [](Database& db) { llenar(db); });
    if (HasFatalFailure()) return;
    const QRect zona = area();
    ASSERT_TRUE(zona.isValid()) << "the window area does not show";
    ASSERT_TRUE(clicCeldaNueva()) << "the monthly grid shows no current cell";
    programa->teclas(veces("Right", 7)); // 21-dic
    programa->asentar();
    // Alone in the mosaic, its title bar runs along the top of the area:
    // a double click there maximises it.
    ASSERT_EQ(enMosaico(1).size(), 1);
    const QImage antesMax = programa->captura();
    programa->dobleClic(QPoint(zona.center().x(), zona.top() + 10));
    const bool maximizada = esperarCambioGrande(antesMax);
    if (!maximizada) programa->guardarCaptura(QStringLiteral("sin-maximizar"));
    ASSERT_TRUE(maximizada) << "the monthly grid was not maximised";
    programa->moverA(QPoint(zona.center().x(), zona.bottom() - 5)); // off the tool bar's buttons
    programa->asentar(1000);
    const QList<QRect> mensual = programa->selecciones();
    programa->tecla(QStringLiteral("ctrl+s"));
    ASSERT_TRUE(programa->esperarSeleccionNueva(mensual).has_value()) << "the weekly grid shows no current cell";
    programa->asentar(1000);
    int semanaAntes = semana();
    const int dia21 = dia(21);

    // Ctrl+Tab: the monthly grid, on 21-dic.
    programa->tecla(QStringLiteral("ctrl+Tab"));
    programa->asentar(1000);
    pulsarSupr([&] { return dia(21) == dia21 - 1; }, "max-ctrl-tab");
    EXPECT_EQ(semana(), semanaAntes) << "the key acted in the weekly grid";

    // Ventana › 2: the weekly grid.
    ventana(2);
    pulsarSupr([&] { return semana() == semanaAntes - 1; }, "max-ventana");
    EXPECT_EQ(dia(21), dia21 - 1) << "the key acted in the monthly grid";
    semanaAntes = semana();

    // Ventana › 1: the monthly grid, one day on (22-dic).
    ventana(1);
    const int dia22 = dia(22);
    programa->tecla(QStringLiteral("Right"));
    programa->asentar();
    pulsarSupr([&] { return dia(22) == dia22 - 1; }, "max-ventana-1");
    EXPECT_EQ(semana(), semanaAntes) << "the key acted in the weekly grid";

    // The maximised view's buttons stand at the right end of the menu bar,
    // just above the window area: close, then restore and minimise.
    const auto boton = [&](int desdeLaDerecha) { return QPoint(zona.right() - desdeLaDerecha, zona.top() - 11); };

    // The monthly grid closed by its button: the weekly grid, one day on (Álex 15-dic).
    const QImage antesCerrar = programa->captura();
    programa->clic(boton(12));
    const bool cerrada = esperarCambioGrande(antesCerrar);
    if (!cerrada) programa->guardarCaptura(QStringLiteral("max-sin-cerrar"));
    ASSERT_TRUE(cerrada) << "the monthly grid did not close";
    programa->asentar(1000);
    programa->teclas(veces("Right", 4));
    programa->asentar();
    pulsarSupr([&] { return semana() == semanaAntes - 1; }, "max-cerrada");
    semanaAntes = semana();

    // The monthly grid opened again over it, then minimised by its button:
    // the weekly grid, one more day on (Álex 16-dic).
    const int mesAntes = turnosEntre(fecha(12, 1), fecha(12, 31));
    const QImage antesAbrir = programa->captura();
    programa->tecla(QStringLiteral("ctrl+h"));
    const bool abierta = esperarCambioGrande(antesAbrir);
    programa->asentar(1500);
    if (!abierta) programa->guardarCaptura(QStringLiteral("max-sin-abrir"));
    ASSERT_TRUE(abierta) << "the monthly grid did not open";
    const QImage antesMinimizar = programa->captura();
    programa->clic(boton(50));
    const bool minimizada = esperarCambioGrande(antesMinimizar);
    if (!minimizada) programa->guardarCaptura(QStringLiteral("max-sin-minimizar"));
    ASSERT_TRUE(minimizada) << "the monthly grid was not minimised";
    programa->asentar(1000);
    programa->guardarCaptura(QStringLiteral("max-minimizada"));
    programa->teclas(veces("Right", 4));
    programa->asentar();
    pulsarSupr([&] { return semana() == semanaAntes - 1; }, "max-minimizada-supr");
    EXPECT_EQ(turnosEntre(fecha(12, 1), fecha(12, 31)), mesAntes - 1) << "more than the weekly cell went";
}

// The monthly grid's department list filters from the keyboard: the list
// given the keyboard on its first entry, Down to a department, and the grid
// lists only that department's employees; Supr on its current cell
// deletes one of theirs.
TEST_F(ActivacionX11, TheMonthlyDepartmentListFiltersFromTheKeyboard) {
    arrancar(QStringLiteral("Horarios"), [](Database& db) { llenar(db); });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva()) << "the monthly grid shows no current cell";
    programa->teclas(veces("Right", 7)); // 21-dic
    programa->asentar();
    // The list: "TODOS", then the departments by name.
    QStringList dptos;
    {
        Statement d = programa->empresa().prepare(
            "SELECT DISTINCT Dpto FROM Empleados WHERE Dpto IS NOT NULL AND Dpto <> '' ORDER BY lower(Dpto)");
        while (d.step()) dptos << d.getText(0);
    }
    // A department other than that of Álex, the grid's first row and current cell.
    QString deAlex;
    {
        Statement a = programa->empresa().prepare("SELECT Dpto FROM Empleados WHERE Apodo = ?");
        a.bindAll(QStringLiteral("Álex"));
        ASSERT_TRUE(a.step());
        deAlex = a.getText(0);
    }
    qsizetype otro = 0;
    while (otro < dptos.size() && dptos[otro] == deAlex) ++otro;
    ASSERT_LT(otro, dptos.size());
    // "TODOS" clicked: the list has the keyboard, its entry unchanged.
    // (The list stands under the grid, whose row header shows its current row
    // in the same colour.)
    const auto entrada = [&] {
        std::optional<QRect> r;
        for (const QRect& a : programa->selecciones(true))
            if (!r || a.top() > r->top()) r = a;
        return r;
    };
    const auto todos = entrada();
    ASSERT_TRUE(todos.has_value()) << "the department list shows no chosen entry";
    programa->clic(todos->center());
    programa->asentar();
    programa->teclas(veces("Down", int(otro) + 1) << QStringLiteral("Return"));
    const bool movida = X11::esperar([&] { return entrada() != todos; }, 8000);
    if (!movida) programa->guardarCaptura(QStringLiteral("lista-quieta"));
    ASSERT_TRUE(movida) << "the list's entry did not move";
    programa->asentar(1500);
    // Back in the grid, on its current cell, then a row down (the first
    // employee of a department may not have started yet).
    const QList<QRect> celda = programa->selecciones();
    ASSERT_EQ(celda.size(), 1) << "the grid shows no current cell";
    programa->clic(celda.front().center());
    programa->asentar();
    programa->tecla(QStringLiteral("Down"));
    programa->asentar();
    const QStringList antes = turnosDe(fecha(12, 21), fecha(12, 21));
    const int dia21 = dia(21);
    pulsarSupr([&] { return dia(21) == dia21 - 1; }, "supr-filtrado");
    EXPECT_EQ(dptoQuitado(antes, fecha(12, 21)), dptos[otro]) << "the grid does not follow the list";
}

// Abacorvinex started with F4 takes the keyboard, with or without a window
// manager: its keys never reach the grid behind it. Closed, it gives the
// keyboard back to the grid, where Supr deletes the current cell.
TEST_P(ActivacionGestor, TheCalculatorTakesTheKeyboardAndGivesItBack) {
    arrancar(QStringLiteral("Semanal"), [](Database& db) { llenar(db); });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva()) << "the weekly grid shows no current cell";
    const int semanaAntes = semana();
    programa->tecla(QStringLiteral("F4"));
    QString calculadora;
    const bool suya = X11::esperar(
        [&] {
            calculadora = programa->ventanaActiva();
            return !calculadora.isEmpty() && calculadora != programa->principal() &&
                   !programa->titulo(calculadora).startsWith(QStringLiteral("Kavrelo"));
        },
        20000);
    if (!suya) programa->guardarCaptura(QStringLiteral("calculadora-sin-teclado"));
    ASSERT_TRUE(suya) << "the calculator does not have the keyboard: " << programa->tituloActiva().toStdString();
    programa->asentar(1000);
    programa->teclas({QStringLiteral("7"), QStringLiteral("Delete"), QStringLiteral("1"), QStringLiteral("2")});
    programa->asentar(1000);
    EXPECT_EQ(semana(), semanaAntes) << "keys meant for the calculator acted in the grid";
    EXPECT_EQ(programa->ventanaActiva(), calculadora);

    // Archivo › Salir.
    programa->tecla(QStringLiteral("alt+a"));
    programa->asentar(1000);
    programa->tecla(QStringLiteral("s"));
    const bool vuelta = programa->esperarPrincipalActiva();
    if (!vuelta) programa->guardarCaptura(QStringLiteral("tras-calculadora"));
    ASSERT_TRUE(vuelta) << "the main window did not get the keyboard back: " << programa->ventanaActiva().toStdString();
    programa->asentar(1000);
    pulsarSupr([&] { return semana() == semanaAntes - 1; }, "supr-tras-calculadora");
}

// Minimising the active view makes the view beside it the active one: the
// keys and the commands act there, and nothing of the minimised week goes.
TEST_F(ActivacionX11, MinimisingTheActiveViewActivatesTheOtherOne) {
    arrancar(QStringLiteral("Semanal"), [](Database& db) { llenar(db); });
    if (HasFatalFailure()) return;
    const QRect zona = area();
    ASSERT_TRUE(zona.isValid()) << "the window area does not show";
    ASSERT_TRUE(clicCeldaNueva()) << "the weekly grid shows no current cell";
    const QList<QRect> semanal = programa->selecciones();
    programa->tecla(QStringLiteral("ctrl+h"));
    const bool mensual = clicCeldaNueva(semanal);
    if (!mensual) programa->guardarCaptura(QStringLiteral("sin-mensual"));
    ASSERT_TRUE(mensual) << "the monthly grid shows no current cell";
    programa->teclas(veces("Right", 7)); // 21-dic, past the week
    programa->asentar();
    const QList<QRect> c = enMosaico(2); // weekly, monthly
    ASSERT_EQ(c.size(), 2);
    const int semanaAntes = semana();
    const int dia21 = dia(21);

    // The weekly grid clicked, then minimised from its title bar's menu.
    minimizarIzquierda(zona, c[0]);
    if (HasFatalFailure()) return;

    pulsarSupr([&] { return dia(21) == dia21 - 1; }, "tras-minimizar");
    EXPECT_EQ(semana(), semanaAntes) << "Supr deleted in the minimised week";

    // Edición is the monthly grid's: its "Seleccionar todo" (s) selects the
    // whole monthly grid, where the weekly menu has no entry for the letter.
    programa->tecla(QStringLiteral("alt+e"));
    programa->asentar();
    programa->tecla(QStringLiteral("s"));
    const QRect celda = c[1];
    const bool todo = X11::esperar([&] { return seleccionado() > 20 * celda.width() * celda.height(); }, 8000);
    if (!todo) programa->guardarCaptura(QStringLiteral("edicion-semanal"));
    EXPECT_TRUE(todo) << "Edición did not act on the monthly grid";
    // Back to one cell: the weekly Edición's commands, by their keys, act on
    // nothing of the hidden week.
    programa->clic(celda.center());
    programa->asentar();
    programa->tecla(QStringLiteral("ctrl+x"));
    programa->asentar(1000);
    EXPECT_EQ(semana(), semanaAntes) << "a command acted on the minimised week";
}

// The annual grid closed while its statistics are up, then the statistics
// closed: the monthly grid, the one visible view, has the keyboard, never the
// minimised weekly grid.
TEST_F(ActivacionX11, ClosingTheStatisticsAfterTheirGridGoesToTheVisibleView) {
    arrancar(QStringLiteral("Semanal"), [](Database& db) { llenar(db); });
    if (HasFatalFailure()) return;
    const QRect zona = area();
    ASSERT_TRUE(zona.isValid()) << "the window area does not show";
    ASSERT_TRUE(clicCeldaNueva()) << "the weekly grid shows no current cell";
    const QList<QRect> semanal = programa->selecciones();
    programa->tecla(QStringLiteral("ctrl+h"));
    ASSERT_TRUE(clicCeldaNueva(semanal)) << "the monthly grid shows no current cell";
    programa->teclas(veces("Right", 7)); // 21-dic, past the week
    programa->asentar();
    const QList<QRect> c = enMosaico(2); // weekly, monthly
    ASSERT_EQ(c.size(), 2);
    minimizarIzquierda(zona, c[0]);
    if (HasFatalFailure()) return;
    const int semanaAntes = semana();
    const int dia21 = dia(21);

    // Formularios › Anual, then the statistics of its October.
    const QList<QRect> mensual = programa->selecciones();
    programa->tecla(QStringLiteral("ctrl+a"));
    const auto enero = programa->esperarSeleccionNueva(mensual);
    if (!enero) programa->guardarCaptura(QStringLiteral("sin-anual"));
    ASSERT_TRUE(enero.has_value()) << "the annual grid shows no current cell";
    programa->clic(enero->center());
    programa->asentar();
    const QList<QRect> antes = programa->selecciones();
    programa->teclas(veces("Down", 9));
    programa->asentar();
    const auto octubre = programa->esperarSeleccionNueva(antes, 5000);
    ASSERT_TRUE(octubre.has_value()) << "the annual grid's cell did not move";
    const qsizetype cajas = programa->desplegables().size();
    programa->dobleClic(QPoint(octubre->left() - 12, octubre->center().y()));
    const bool abierta = X11::esperar([&] { return programa->desplegables().size() > cajas; }, 60000);
    if (!abierta) programa->guardarCaptura(QStringLiteral("sin-estadistica"));
    ASSERT_TRUE(abierta) << "the statistics did not open";
    programa->asentar(2000);

    // Ventana › 3: the annual grid, closed by its Esc; then Ventana › 3 is
    // the statistics, closed by their Cerrar.
    for (const char* cual : {"anual", "estadistica"}) {
        SCOPED_TRACE(cual);
        programa->tecla(QStringLiteral("alt+v"));
        programa->asentar();
        programa->tecla(QStringLiteral("3"));
        programa->asentar(1000);
        const QImage antesCerrar = programa->captura();
        programa->tecla(QLatin1String(cual) == QLatin1String("anual") ? QStringLiteral("Escape")
                                                                      : QStringLiteral("alt+c"));
        const bool cerrada = esperarCambioGrande(antesCerrar);
        if (!cerrada) programa->guardarCaptura(QStringLiteral("sin-cerrar-") + QLatin1String(cual));
        ASSERT_TRUE(cerrada) << "the window did not close";
        programa->asentar(1000);
    }
    X11::esperar([&] { return programa->desplegables().size() == cajas; }, 8000);
    ASSERT_EQ(celdas().size(), 1) << "a window other than the monthly grid is still up";

    pulsarSupr([&] { return dia(21) == dia21 - 1; }, "tras-estadistica");
    EXPECT_EQ(semana(), semanaAntes) << "Supr deleted in the minimised week";
}

// A quick copy, and its restore, close the views and open the company
// again: the weekly grid has the keyboard at its current cell with no click.
TEST_F(ActivacionX11, TheKeyLandsInTheGridAfterAQuickCopyAndItsRestore) {
    arrancar(QStringLiteral("Semanal"), [](Database& db) { llenar(db); });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva()) << "the weekly grid shows no current cell";
    const int lleno = semana();

    // Hacer copia de seguridad, Rápido: its name, then the message.
    copiasSeguridad();
    if (HasFatalFailure()) return;
    programa->tecla(QStringLiteral("Return")); // its first button
    ASSERT_TRUE(esperarTitulo(QStringLiteral("Kavrelo-Nombre de la copia de seguridad"), "sin-nombre"));
    const QString nombre = programa->ventanaActiva();
    programa->escribir(QStringLiteral("prueba"));
    programa->tecla(QStringLiteral("Return"));
    ASSERT_FALSE(responderMensaje({nombre}, "sin-copia-efectuada").isEmpty());
    reabierta("tras-copia");
    if (HasFatalFailure()) return;
    pulsarSupr([&] { return semana() == lleno - 1; }, "supr-tras-copia");

    // Restaurar copia: the copy chosen in the list, Restaurar, Sí, then the
    // message.
    copiasSeguridad();
    if (HasFatalFailure()) return;
    programa->tecla(QStringLiteral("alt+r"));
    ASSERT_TRUE(esperarTitulo(QStringLiteral("Kavrelo-Restaurar"), "sin-lista"));
    programa->tecla(QStringLiteral("space"));
    programa->asentar();
    const QString lista = programa->ventanaActiva();
    programa->tecla(QStringLiteral("alt+r"));
    const QString pregunta = responderMensaje({lista}, "sin-pregunta");
    ASSERT_FALSE(pregunta.isEmpty());
    ASSERT_FALSE(responderMensaje({lista, pregunta}, "sin-restaurada").isEmpty());
    reabierta("tras-restaurar");
    if (HasFatalFailure()) return;
    programa->releerEmpresa();
    EXPECT_EQ(semana(), lleno) << "the copy was not restored";
    pulsarSupr([&] { return semana() == lleno - 1; }, "supr-tras-restaurar");
}

// The generation wizard stands in the main window's place; however it ends
// (its Esc, its "Cancelar", or driven through to "Finalizar" with shifts
// written for the week after the one shown), the main window is back with
// its weekly grid at the cell it was on, and the next key lands there: Supr
// deletes that employee's day and nothing else of the company.
TEST_F(ActivacionX11, TheKeyLandsInTheGridAfterTheGenerationWizard) {
    arrancar(QStringLiteral("Semanal"), [](Database& db) { llenar(db); });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva()) << "the weekly grid shows no current cell";
    const QString asistente = QStringLiteral("Kavrelo. Generación automática de cuadrantes");
    struct Caso {
        const char* nombre;
        QStringList hastaCelda; // from the cell of the case before
        const char* apodo;      // the current cell's employee and day
        int dia;
        bool finalizar;
        const char* cierre; // the key that closes the wizard unless it is finalised
    };
    // Álex's 14-dic is the first current cell; Bea's row is past a separator
    // row, and each day three columns with a separator column.
    const Caso casos[] = {{"Esc", {}, "Álex", 14, false, "Escape"},
                          {"Cancelar", veces("Down", 3), "Bea", 14, false, "alt+c"},
                          {"Finalizar", veces("Right", 8), "Bea", 16, true, nullptr}};
    // Every shift of the company, one "employee/day/type" each.
    const auto todos = [&] {
        const QStringList l = turnosDe(QDate(1900, 1, 1), QDate(2200, 1, 1));
        return QSet<QString>(l.begin(), l.end());
    };
    const auto clave = [&](const QString& apodo, int dia) {
        Statement e = programa->empresa().prepare("SELECT IdEmpleado FROM Empleados WHERE Apodo = ?");
        e.bindAll(apodo);
        return e.step() ? QStringLiteral("%1/%2/").arg(e.getInt(0)).arg(DiaNumero::deFecha(fecha(12, dia))) : QString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!c.hastaCelda.isEmpty()) {
            const QList<QRect> antes = programa->selecciones();
            programa->teclas(c.hastaCelda);
            ASSERT_TRUE(programa->esperarSeleccionNueva(antes, 8000).has_value()) << "the current cell did not move";
            programa->asentar();
        }
        const QString apodo = QString::fromUtf8(c.apodo);
        const auto enCelda = [&] { return programa->turno(apodo, fecha(12, c.dia)); };
        ASSERT_FALSE(enCelda().isEmpty());
        const QSet<QString> inicio = todos();
        programa->tecla(QStringLiteral("alt+h"));
        programa->asentar();
        programa->tecla(QStringLiteral("g"));
        ASSERT_TRUE(esperarTitulo(asistente, "sin-asistente")) << programa->tituloActiva().toStdString();
        if (c.finalizar) {
            generarSemanaSiguiente(asistente);
            if (HasFatalFailure()) return;
        } else {
            programa->tecla(QLatin1String(c.cierre));
        }
        reabierta("tras-asistente");
        if (HasFatalFailure()) return;
        programa->releerEmpresa(); // written and compacted by the wizard
        const QSet<QString> antes = todos();
        if (c.finalizar) {
            // Only Álex's and Bea's days from 21-dic to 27-dic were generated.
            QSet<QString> permitidas;
            for (const char* a : {"Álex", "Bea"})
                for (int d = 21; d <= 27; ++d) permitidas << clave(QString::fromUtf8(a), d);
            const QSet<QString> cambiadas = (antes - inicio) | (inicio - antes);
            EXPECT_FALSE(cambiadas.isEmpty()) << "nothing was generated";
            // One of them on the chosen type each day up to 27-dic; on 21-dic
            // both are Libre, which the generation keeps.
            for (int d = 22; d <= 27; ++d)
                EXPECT_EQ(int(programa->turno(QStringLiteral("Álex"), fecha(12, d)) == QStringLiteral("A")) +
                              int(programa->turno(QStringLiteral("Bea"), fecha(12, d)) == QStringLiteral("A")),
                          1)
                    << d << "-dic";
            for (const QString& t : cambiadas)
                EXPECT_TRUE(permitidas.contains(t.left(t.lastIndexOf(QLatin1Char('/')) + 1))) << t.toStdString();
        } else {
            EXPECT_EQ(antes, inicio) << "closing the wizard changed shifts";
        }
        ASSERT_FALSE(enCelda().isEmpty()) << "the wizard took the shift of the current cell";
        programa->tecla(QStringLiteral("Delete"));
        const bool borrado = X11::esperar([&] { return enCelda().isEmpty(); }, 8000);
        if (!borrado) programa->guardarCaptura(QStringLiteral("supr-tras-asistente"));
        EXPECT_TRUE(borrado) << "Supr did not delete the current cell's shift";
        // That employee-day is the only change.
        const QSet<QString> despues = todos();
        const QSet<QString> quitados = antes - despues;
        EXPECT_TRUE(despues - antes == QSet<QString>()) << "Supr wrote a shift";
        ASSERT_EQ(quitados.size(), 1) << QStringList(quitados.begin(), quitados.end()).join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(quitados.begin()->startsWith(clave(apodo, c.dia))) << quitados.begin()->toStdString();
    }
}

} // namespace

