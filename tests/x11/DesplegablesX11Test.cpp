// A month calendar dropped down from a date box on a real X display with a
// window manager: it never holds the program. A click elsewhere closes it
// and acts at once, a click on the other date opens that one's calendar at
// once, Esc closes only the calendar.

#include "FixtureX11.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The month and year title of the program's month calendars.
const QRgb kCabeceraCalendario = qRgb(34, 14, 158);
const QString kBuscar = QStringLiteral("Buscar texto en comentarios");

class DesplegablesX11 : public FixtureX11 {
protected:
    // Herramientas › Buscar comentarios, "Intervalo": the arrows of the two
    // date boxes, left to right.
    QList<QRect> abrirBusqueda() {
        programa->teclas({QStringLiteral("alt+h"), QStringLiteral("b")});
        const auto titulo = programa->esperarOtraActiva();
        EXPECT_TRUE(titulo.has_value()) << "the search did not open";
        if (!titulo) return {};
        EXPECT_EQ(*titulo, kBuscar);
        programa->tecla(QStringLiteral("alt+i"));
        QList<QRect> flechas;
        X11::esperar([&] {
            flechas = programa->desplegables();
            return flechas.size() == 2;
        }, 8000);
        std::sort(flechas.begin(), flechas.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
        if (flechas.size() != 2) programa->guardarCaptura(QStringLiteral("busqueda-sin-fechas"));
        EXPECT_EQ(flechas.size(), 2) << "the interval's date boxes";
        return flechas;
    }
    // The title of the calendar dropped down, when one is.
    std::optional<QRect> calendario() const {
        const QList<QRect> a = programa->areas(kCabeceraCalendario);
        if (a.isEmpty()) return std::nullopt;
        QRect r;
        for (const QRect& x : a) r |= x;
        return r;
    }
    // Waits for the calendar to open under date box i (its arrow flechas[i]):
    // the first date's starts left of its arrow, the second's right of it
    // (kept within the dialog, it may cover part of that arrow).
    bool esperarCalendarioBajo(const QList<QRect>& flechas, int i, int ms = 5000) {
        return X11::esperar([&] {
            const auto c = calendario();
            if (!c || c->top() < flechas[i].center().y() || c->top() > flechas[i].bottom() + 40) return false;
            return i == 0 ? c->left() < flechas[0].left() : c->left() > flechas[0].left();
        }, ms);
    }
    // The search dialog has the keyboard (no calendar is open over it).
    bool busquedaActiva() const { return programa->tituloActiva() == kBuscar; }
};

TEST_F(DesplegablesX11, ACalendarDroppedDownNeverHoldsTheSearchDialog) {
    arrancar(QStringLiteral("Semanal"));
    if (HasFatalFailure()) return;

    // The first date's calendar open, "Cancelar" closes the dialog at the first click.
    QList<QRect> flechas = abrirBusqueda();
    ASSERT_EQ(flechas.size(), 2);
    programa->clic(flechas[0].center());
    ASSERT_TRUE(esperarCalendarioBajo(flechas, 0)) << "the first date's calendar did not drop down";
    const QList<QRect> cancelar = programa->botonesCancelar();
    if (cancelar.size() != 1) programa->guardarCaptura(QStringLiteral("sin-cancelar"));
    ASSERT_EQ(cancelar.size(), 1);
    programa->clic(cancelar.front().center());
    const bool cerrada = programa->esperarPrincipalActiva(5000);
    if (!cerrada) programa->guardarCaptura(QStringLiteral("cancelar-retenido"));
    EXPECT_TRUE(cerrada) << "Cancelar did nothing while the calendar was open";
    if (!cerrada) {
        programa->tecla(QStringLiteral("Escape"));
        programa->tecla(QStringLiteral("Escape"));
        ASSERT_TRUE(programa->esperarPrincipalActiva(8000));
    }

    // The first date's calendar open, the second date's arrow opens the second at once.
    flechas = abrirBusqueda();
    ASSERT_EQ(flechas.size(), 2);
    programa->clic(flechas[0].center());
    ASSERT_TRUE(esperarCalendarioBajo(flechas, 0));
    programa->clic(flechas[1].center());
    const bool segundo = esperarCalendarioBajo(flechas, 1);
    if (!segundo) programa->guardarCaptura(QStringLiteral("segunda-flecha-retenida"));
    EXPECT_TRUE(segundo) << "the second date's arrow did not open its calendar at once";
    // Its own arrow closes it.
    programa->clic(flechas[1].center());
    EXPECT_TRUE(X11::esperar([&] { return !calendario(); }, 5000)) << "its own arrow left it open";
    EXPECT_TRUE(X11::esperar([&] { return busquedaActiva(); }, 5000));

    // A click on the date box itself opens its calendar; Esc closes only the calendar.
    programa->clic(QPoint(flechas[0].left() - 30, flechas[0].center().y()));
    ASSERT_TRUE(esperarCalendarioBajo(flechas, 0)) << "a click on the date box did not open its calendar";
    programa->tecla(QStringLiteral("Escape"));
    EXPECT_TRUE(X11::esperar([&] { return !calendario(); }, 5000)) << "Esc left the calendar open";
    programa->asentar();
    EXPECT_TRUE(X11::esperar([&] { return busquedaActiva(); }, 5000)) << "Esc closed the dialog with the calendar";
    EXPECT_FALSE(programa->ventanas(kBuscar).isEmpty());
    // The dialog still takes the keyboard: the next Esc closes it.
    programa->tecla(QStringLiteral("Escape"));
    EXPECT_TRUE(programa->esperarPrincipalActiva(8000)) << "the next Esc did not close the dialog";
}

// A day picked in the search's calendar leaves the keyboard on that side's
// drop-down button: Space opens the same calendar again.
TEST_F(DesplegablesX11, AfterADayIsPickedSpaceOpensThatSidesCalendarAgain) {
    arrancar(QStringLiteral("Semanal"));
    if (HasFatalFailure()) return;
    const QList<QRect> flechas = abrirBusqueda();
    ASSERT_EQ(flechas.size(), 2);
    for (int lado : {1, 0}) {
        SCOPED_TRACE(lado);
        programa->clic(flechas[lado].center());
        ASSERT_TRUE(esperarCalendarioBajo(flechas, lado));
        const QRect titulo = *calendario();
        programa->clic(QPoint(titulo.center().x(), titulo.bottom() + 60)); // a day of the month shown
        ASSERT_TRUE(X11::esperar([&] { return !calendario(); }, 5000)) << "the day did not close the calendar";
        programa->asentar();
        programa->tecla(QStringLiteral("space"));
        const bool otraVez = esperarCalendarioBajo(flechas, lado);
        if (!otraVez) programa->guardarCaptura(QStringLiteral("espacio-tras-elegir"));
        EXPECT_TRUE(otraVez) << "Space after a pick did not open that side's calendar";
        programa->tecla(QStringLiteral("Escape"));
        ASSERT_TRUE(X11::esperar([&] { return !calendario(); }, 5000));
    }
    programa->tecla(QStringLiteral("Escape"));
    EXPECT_TRUE(programa->esperarPrincipalActiva(8000));
}

// The search dialog grows and shrinks with the period kind: its buttons sit
// 640 twips lower for "Mes/Año" and 2340 lower for "Intervalo" than for
// "Todo" and "Mes actual". The interval's calendars open inside the dialog,
// which keeps the keyboard: Alt+T with a calendar open chooses "Todo", which
// closes it. Nothing of the company changes.
TEST_F(DesplegablesX11, TheSearchDialogsHeightFollowsThePeriodKind) {
    arrancar(QStringLiteral("Semanal"),
             [](Database& db) { ponerTurno(db, QStringLiteral("Álex"), fecha(12, 16), QStringLiteral("M")); });
    if (HasFatalFailure()) return;
    programa->teclas({QStringLiteral("alt+h"), QStringLiteral("b")});
    const auto titulo = programa->esperarOtraActiva();
    ASSERT_TRUE(titulo.has_value()) << "the search did not open";
    ASSERT_EQ(*titulo, kBuscar);
    programa->asentar(600);
    const auto cancelar = [&] {
        QList<QRect> c;
        X11::esperar([&] {
            c = programa->botonesCancelar();
            return c.size() == 1;
        }, 5000);
        return c.size() == 1 ? c.front().top() : -1;
    };
    const int todo = cancelar();
    ASSERT_GE(todo, 0) << programa->guardarCaptura(QStringLiteral("busqueda-sin-cancelar")).toStdString();
    const struct {
        const char* tecla;
        int twips;
    } casos[] = {{"alt+a", 4000 - 3360}, {"alt+t", 0}, {"alt+i", 5700 - 3360}, {"alt+a", 4000 - 3360}, {"alt+m", 0}};
    for (const auto& c : casos) {
        programa->tecla(QLatin1String(c.tecla));
        const int esperado = todo + qRound(c.twips / 15.0);
        const bool movido = X11::esperar([&] { return std::abs(cancelar() - esperado) <= 1; }, 5000);
        if (!movido) programa->guardarCaptura(QStringLiteral("busqueda-altura"));
        EXPECT_TRUE(movido) << c.tecla << ": " << cancelar() << " for " << esperado;
    }

    programa->tecla(QStringLiteral("alt+i"));
    QList<QRect> flechas;
    X11::esperar([&] {
        flechas = programa->desplegables();
        return flechas.size() == 2;
    }, 5000);
    ASSERT_EQ(flechas.size(), 2) << "the interval's date boxes";
    std::sort(flechas.begin(), flechas.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    programa->clic(flechas[0].center());
    ASSERT_TRUE(esperarCalendarioBajo(flechas, 0)) << "the first date's calendar did not open";
    const int abajo = cancelar();
    EXPECT_LT(calendario()->bottom(), abajo) << "the calendar is not within the dialog";
    programa->tecla(QStringLiteral("alt+t"));
    const bool todoOtraVez = X11::esperar([&] { return !calendario() && std::abs(cancelar() - todo) <= 1; }, 5000);
    if (!todoOtraVez) programa->guardarCaptura(QStringLiteral("busqueda-calendario-teclado"));
    EXPECT_TRUE(todoOtraVez) << "Alt+T with the calendar open did not choose Todo";
    EXPECT_EQ(programa->tituloActiva(), kBuscar);
    programa->tecla(QStringLiteral("Escape"));
    EXPECT_TRUE(programa->esperarPrincipalActiva(8000));
    EXPECT_EQ(programa->turno(QStringLiteral("Álex"), fecha(12, 16)), QStringLiteral("M"));
}

// The employee card's date boxes: with one calendar open, the other box's
// arrow opens its calendar at once, its own arrow closes it, and Esc closes
// only the calendar.
TEST_F(DesplegablesX11, TheEmployeeCardsCalendarsGiveWayAtOnce) {
    arrancar(QStringLiteral("Semanal"));
    if (HasFatalFailure()) return;
    programa->tecla(QStringLiteral("ctrl+e"));
    QList<QRect> flechas;
    const bool abierta = X11::esperar([&] {
        flechas = programa->desplegables();
        return flechas.size() >= 2;
    }, 30000);
    if (!abierta) programa->guardarCaptura(QStringLiteral("ficha-sin-fechas"));
    ASSERT_TRUE(abierta) << "the card's date boxes";
    programa->asentar();
    const QString ficha = programa->tituloActiva();
    // The calendar under the box of an arrow: its title just below, to its left.
    const auto bajo = [&](const QRect& flecha) {
        return X11::esperar([&] {
            const auto c = calendario();
            return c && std::abs(c->top() - flecha.bottom()) < 40 && c->left() < flecha.left() &&
                   c->left() > flecha.left() - 400;
        }, 5000);
    };
    programa->clic(flechas[0].center());
    ASSERT_TRUE(bajo(flechas[0])) << "the first date's calendar did not drop down";
    programa->clic(flechas[1].center());
    const bool otro = bajo(flechas[1]);
    if (!otro) programa->guardarCaptura(QStringLiteral("ficha-segunda-flecha"));
    EXPECT_TRUE(otro) << "the other date's arrow did not open its calendar at once";
    programa->clic(flechas[1].center());
    EXPECT_TRUE(X11::esperar([&] { return !calendario(); }, 5000)) << "its own arrow left it open";
    programa->clic(flechas[0].center());
    ASSERT_TRUE(bajo(flechas[0]));
    programa->tecla(QStringLiteral("Escape"));
    EXPECT_TRUE(X11::esperar([&] { return !calendario(); }, 5000)) << "Esc left the calendar open";
    programa->asentar();
    EXPECT_EQ(programa->tituloActiva(), ficha) << "Esc closed the card with the calendar";
    EXPECT_FALSE(programa->desplegables().isEmpty());
}

// A click on another window of the window area while a statistics window's
// period calendar is open: the calendar closes and the click acts as it
// would with nothing dropped down, the weekly grid takes the keyboard and
// Supr deletes its cell.
TEST_F(DesplegablesX11, AClickOnAnotherWindowWithTheCalendarOpenGivesItTheKeyboard) {
    // Álex's Wednesday and Thursday: the click goes to whichever of them the
    // statistics window leaves in sight.
    arrancar(QStringLiteral("Semanal"), [](Database& db) {
        ponerTurno(db, QStringLiteral("Álex"), fecha(12, 16), QStringLiteral("M"));
        ponerTurno(db, QStringLiteral("Álex"), fecha(12, 17), QStringLiteral("M"));
    });
    if (HasFatalFailure()) return;
    const auto lunes = programa->esperarSeleccionNueva({});
    ASSERT_TRUE(lunes.has_value()) << "the weekly grid's current cell";
    // The cells are found with the keys, where they stand once the window has
    // settled: four columns a day (the separator one too), Wednesday's first
    // is eight to the right of Monday's.
    programa->asentar();
    const auto miercoles = celdaVecina(veces("Right", 8), {});
    ASSERT_TRUE(miercoles.has_value()) << "Álex's Wednesday";
    const auto jueves = celdaVecina(veces("Right", 4), veces("Left", 4));
    ASSERT_TRUE(jueves.has_value()) << "Álex's Thursday";
    // Thursday first: a click there must also move the current cell, which
    // stays on Wednesday.
    const QList<std::pair<QRect, QDate>> candidatas = {{*jueves, fecha(12, 17)}, {*miercoles, fecha(12, 16)}};
    for (const auto& c : candidatas) ASSERT_EQ(programa->turno(QStringLiteral("Álex"), c.second), QStringLiteral("M"));
    const QImage inicio = programa->captura();

    // Análisis › Estadísticas, individual per employee, a period.
    programa->tecla(QStringLiteral("F6"));
    ASSERT_TRUE(programa->esperarOtraActiva().has_value()) << "the statistics dialog did not come up";
    for (const char* t : {"alt+n", "alt+e", "Return"}) {
        programa->asentar();
        programa->tecla(QLatin1String(t));
    }
    QList<QRect> flechas;
    const bool abierta = X11::esperar([&] {
        flechas = programa->areas(X11::kColorFlechaPeriodo);
        return flechas.size() == 2;
    }, 60000);
    if (!abierta) programa->guardarCaptura(QStringLiteral("estadistica-sin-periodo"));
    ASSERT_TRUE(abierta) << "the statistics window's period";
    std::sort(flechas.begin(), flechas.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    programa->asentar();
    const QImage abiertaImg = programa->captura();
    const auto enVista = std::find_if(candidatas.begin(), candidatas.end(), [&](const auto& c) {
        return inicio.copy(c.first) == abiertaImg.copy(c.first);
    });
    if (enVista == candidatas.end()) programa->guardarCaptura(QStringLiteral("estadistica-tapa"));
    ASSERT_NE(enVista, candidatas.end()) << "the statistics window hides the weekly cells";
    const QRect alex = enVista->first;
    const QDate dia = enVista->second;

    const QImage cerrado = programa->captura();
    programa->clic(flechas[0].center());
    ASSERT_TRUE(esperarCambioGrande(cerrado)) << "the period calendar did not drop down";
    programa->asentar();
    const QImage desplegado = programa->captura();
    programa->clic(alex.center());
    EXPECT_TRUE(esperarCambioGrande(desplegado)) << "the calendar stayed open";
    programa->asentar();
    programa->tecla(QStringLiteral("Delete"));
    const bool borrado =
        X11::esperar([&] { return programa->turno(QStringLiteral("Álex"), dia).isEmpty(); }, 8000);
    if (!borrado) programa->guardarCaptura(QStringLiteral("clic-otra-ventana"));
    EXPECT_TRUE(borrado) << "the weekly grid did not take the keyboard with the click";
    for (const auto& c : candidatas)
        if (c.second != dia) {
            EXPECT_EQ(programa->turno(QStringLiteral("Álex"), c.second), QStringLiteral("M")) << "Supr deleted elsewhere";
        }
}

} // namespace
