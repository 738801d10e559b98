// The monthly grid on a real X display with a window manager: the program as
// the planner starts it, real keys, the company file read back.

#include "FixtureX11.h"

#include <QThread>

namespace {

class HorariosX11 : public FixtureX11 {
protected:
    QString turno(const char* apodo, int mes, int dia) {
        return programa->turno(QString::fromUtf8(apodo), mes == 1 ? QDate(kAnyo + 1, 1, dia) : fecha(mes, dia));
    }
};

// A refusal's message raised by the monthly grid's cell editor gives the
// keyboard back to that grid and cell, with the weekly grid opened first:
// the next Supr deletes the monthly cell, and nothing of the week.
TEST_F(HorariosX11, AMessageFromTheCellEditorGivesTheKeyboardBackToTheMonthlyCell) {
    arrancar(QStringLiteral("Semanal"));
    if (HasFatalFailure()) return;
    const int turnosSemana = semana();
    const int dia21 = turnosEntre(fecha(12, 21), fecha(12, 21));
    ASSERT_GT(dia21, 0);
    const QList<QRect> semanal = programa->selecciones();
    programa->tecla(QStringLiteral("ctrl+h")); // Formularios › Horarios
    ASSERT_TRUE(clicCeldaNueva(semanal));
    programa->teclas(veces("Right", 7)); // 21-dic, past the weekly grid's week
    programa->asentar();
    programa->teclas({QStringLiteral("z"), QStringLiteral("z"), QStringLiteral("Return")});
    aceptarMensaje();
    if (HasFatalFailure()) return;
    programa->tecla(QStringLiteral("Delete"));
    const bool borrado =
        X11::esperar([&] { return turnosEntre(fecha(12, 21), fecha(12, 21)) == dia21 - 1; }, 8000);
    if (!borrado) programa->guardarCaptura(QStringLiteral("mensaje-mensual"));
    EXPECT_TRUE(borrado) << "Supr did not delete the monthly cell";
    EXPECT_EQ(semana(), turnosSemana) << "Supr deleted in the weekly grid";
}

// The pop-up menu opens on the cell the right button clicked, with the
// current cell elsewhere, and its items act on that cell: "Pegar" writes the
// copied shift there, "Eliminar turnos" empties it.
TEST_F(HorariosX11, ThePopUpMenuActsOnTheClickedCell) {
    arrancar(QStringLiteral("Horarios"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    // The current cell is Álex's 14-dic; Bea and Carmen are the next rows.
    const QString copiado = turno("Álex", 12, 14);
    ASSERT_FALSE(copiado.isEmpty());
    const auto bea = celdaVecina({QStringLiteral("Down"), QStringLiteral("Right"), QStringLiteral("Right")},
                                 {QStringLiteral("Up"), QStringLiteral("Left"), QStringLiteral("Left")});
    const auto carmen = celdaVecina(veces("Down", 2) + veces("Right", 2), veces("Up", 2) + veces("Left", 2));
    ASSERT_TRUE(bea && carmen);
    ASSERT_NE(turno("Bea", 12, 16), copiado);
    ASSERT_FALSE(turno("Carmen", 12, 16).isEmpty());
    // Copied first, "Pegar" is enabled: the items are counted from the top.
    programa->tecla(QStringLiteral("ctrl+c"));
    programa->asentar();
    struct Caso {
        const char* nombre;
        QRect celda;
        int bajadas; // Down presses to the item
        std::function<bool()> hecho;
    };
    const Caso casos[] = {
        {"Pegar", *bea, 2, [&] { return turno("Bea", 12, 16) == copiado; }},
        {"Eliminar turnos", *carmen, 3, [&] { return turno("Carmen", 12, 16).isEmpty(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        programa->clic(c.celda.center(), 3);
        programa->asentar();
        programa->teclas(veces("Down", c.bajadas) << QStringLiteral("Return"));
        const bool hecho = X11::esperar(c.hecho, 8000);
        if (!hecho) programa->guardarCaptura(QStringLiteral("menu-mensual"));
        EXPECT_TRUE(hecho) << "the item did not act on the clicked cell";
        EXPECT_EQ(turno("Álex", 12, 14), copiado) << "the item acted on the previous current cell";
    }
    EXPECT_EQ(turno("Bea", 12, 16), copiado);
}

// A paste the monthly grid refuses (a block that does not fit, an overlap
// with the day before in the block's second row) raises its message with the
// weekly grid opened first; after Aceptar, Supr deletes the monthly cell the
// paste was aimed at, nothing of the week, and nothing of the block was written.
TEST_F(HorariosX11, ARefusedPasteGivesTheKeyboardBackToTheMonthlyCell) {
    struct Caso {
        const char* nombre;
        QStringList copia;   // from Álex's 14-dic: the block selected and copied
        QStringList destino; // and the keys from there to where it goes (none: Álex's 22-dic clicked)
        int mesBorrado, diaBorrado;
    };
    const Caso casos[] = {
        // Two days copied, pasted on the last day shown.
        {"no cabe", {QStringLiteral("shift+Right")}, {QStringLiteral("End")}, 1, 13},
        // Javi and José Luis (Noche, then Mañana), pasted on Álex and Bea's
        // 22-dic: Bea's Mañana overlaps the 24-hour guard of her 21-dic.
        {"solape", veces("Down", 5) << QStringLiteral("shift+Down") << QStringLiteral("shift+Right"), {}, 12, 22},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        arrancar(QStringLiteral("Semanal"),
                 [](Database& db) { ponerTurno(db, QStringLiteral("Bea"), fecha(12, 21), QStringLiteral("G")); });
        if (HasFatalFailure()) return;
        const int turnosSemana = semana();
        const QList<QRect> semanal = programa->selecciones();
        programa->tecla(QStringLiteral("ctrl+h")); // Formularios › Horarios
        ASSERT_TRUE(clicCeldaNueva(semanal));
        const auto dia22 = celdaVecina(veces("Right", 8), veces("Left", 8));
        ASSERT_TRUE(dia22.has_value());
        const QString borrado = turno("Álex", c.mesBorrado, c.diaBorrado);
        ASSERT_FALSE(borrado.isEmpty());
        const QStringList intactos[] = {{"Álex", "23"}, {"Bea", "22"}, {"Bea", "23"}};
        QStringList antes;
        for (const QStringList& i : intactos) antes << turno(i[0].toUtf8().constData(), 12, i[1].toInt());

        programa->teclas(c.copia + QStringList{QStringLiteral("ctrl+c")});
        programa->asentar();
        if (c.destino.isEmpty())
            programa->clic(dia22->center());
        else
            programa->teclas(c.destino);
        programa->asentar();
        programa->tecla(QStringLiteral("ctrl+v"));
        aceptarMensaje();
        if (HasFatalFailure()) return;
        programa->tecla(QStringLiteral("Delete"));
        const bool vacia = X11::esperar([&] { return turno("Álex", c.mesBorrado, c.diaBorrado).isEmpty(); }, 8000);
        if (!vacia) programa->guardarCaptura(QStringLiteral("pegado-mensual"));
        EXPECT_TRUE(vacia) << "Supr did not delete the monthly cell";
        EXPECT_EQ(semana(), turnosSemana) << "Supr deleted in the weekly grid";
        QStringList despues;
        for (const QStringList& i : intactos) despues << turno(i[0].toUtf8().constData(), 12, i[1].toInt());
        EXPECT_EQ(despues, antes) << "half pasted";
    }
}

// The right button on the department list opens the pop-up menu over it and
// leaves the list's choice as it was: Esc closes the menu, every employee is
// still shown and the file is untouched.
TEST_F(HorariosX11, TheRightButtonOnTheDepartmentListOpensTheMenuAndFiltersNothing) {
    arrancar(QStringLiteral("Horarios"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    const QString antesSemana = semanaEntera();
    const QList<QRect> celda = programa->selecciones();
    ASSERT_EQ(celda.size(), 1);
    // The chosen entry, "TODOS" (its text may split its colour in parts).
    const auto elegida = [&] {
        QRect r;
        for (const QRect& a : programa->selecciones(true)) r |= a;
        return r;
    };
    const QRect todos = elegida();
    ASSERT_FALSE(todos.isEmpty());
    ASSERT_LT(todos.height(), 40);
    const QImage antes = programa->captura();
    // Two entries below "TODOS": another department.
    programa->clic(todos.center() + QPoint(0, 2 * todos.height()), 3);
    const bool menu = esperarCambioGrande(antes);
    if (!menu) programa->guardarCaptura(QStringLiteral("sin-menu-dptos"));
    EXPECT_TRUE(menu) << "no pop-up menu came up";
    programa->tecla(QStringLiteral("Escape"));
    programa->asentar();
    // The grid's cell clicked again: the list shows its choice as before.
    programa->clic(celda.front().center());
    programa->asentar();
    const bool igual = X11::esperar([&] { return elegida() == todos; }, 4000);
    if (!igual) programa->guardarCaptura(QStringLiteral("lista-dptos"));
    const QRect ahora = elegida();
    EXPECT_TRUE(igual) << "the list chose another department: " << ahora.y() << "-" << ahora.bottom() << " for "
                       << todos.y() << "-" << todos.bottom();
    EXPECT_TRUE(programa->principalActiva());
    EXPECT_EQ(semanaEntera(), antesSemana);
}

} // namespace

namespace {

// A block drawn with the left button towards the bottom right: its top left
// corner is the current cell, and Ctrl+V writes the copied day there. The
// current cell and the selection stay where they were: Supr empties the whole
// block, and an arrow then moves on from the corner, not from the drag's end.
TEST_F(HorariosX11, ADragLeavesTheCurrentCellOnTheBlocksCornerAndAPasteKeepsTheBlock) {
    arrancar(QStringLiteral("Horarios"));
    if (HasFatalFailure()) return;
    const auto turno = [&](const char* apodo, int dia) { return programa->turno(QString::fromUtf8(apodo), fecha(12, dia)); };
    const QString alex14 = turno("Álex", 14), alex15 = turno("Álex", 15);
    ASSERT_FALSE(alex14.isEmpty());
    ASSERT_FALSE(turno("Bea", 16).isEmpty());
    ASSERT_FALSE(turno("Carmen", 17).isEmpty());
    ASSERT_NE(turno("Bea", 15), alex14);
    ASSERT_TRUE(clicCeldaNueva()); // Álex, 14-dic
    programa->tecla(QStringLiteral("ctrl+c"));
    programa->asentar();
    const auto desde = celdaVecina({QStringLiteral("Down"), QStringLiteral("Right")},
                                   {QStringLiteral("Up"), QStringLiteral("Left")}); // Bea, 15-dic
    const auto hasta = celdaVecina(veces("Down", 2) + veces("Right", 3), veces("Up", 2) + veces("Left", 3));
    ASSERT_TRUE(desde && hasta);
    programa->arrastrar(desde->center(), hasta->center());
    programa->tecla(QStringLiteral("ctrl+v"));
    const bool pegado = X11::esperar([&] { return turno("Bea", 15) == alex14; }, 8000);
    if (!pegado) programa->guardarCaptura(QStringLiteral("pegado-arrastre-mensual"));
    ASSERT_TRUE(pegado) << "Bea's 15-dic holds '" << turno("Bea", 15).toStdString() << "'";
    programa->asentar();
    programa->tecla(QStringLiteral("Delete"));
    const bool borrado = X11::esperar(
        [&] { return turno("Bea", 15).isEmpty() && turno("Bea", 16).isEmpty() && turno("Carmen", 17).isEmpty(); },
        8000);
    if (!borrado) programa->guardarCaptura(QStringLiteral("supr-tras-pegar-mensual"));
    EXPECT_TRUE(borrado) << "Supr did not empty the block still selected";
    programa->asentar();
    EXPECT_EQ(turno("Álex", 14), alex14);
    EXPECT_EQ(turno("Álex", 15), alex15);
    // From the corner (Bea's 15-dic) one cell right: Bea's 16-dic.
    programa->tecla(QStringLiteral("Right"));
    programa->asentar();
    programa->tecla(QStringLiteral("ctrl+v"));
    const bool aqui = X11::esperar([&] { return turno("Bea", 16) == alex14; }, 8000);
    if (!aqui) programa->guardarCaptura(QStringLiteral("flecha-tras-bloque-mensual"));
    EXPECT_TRUE(aqui) << "the arrow did not move on from the block's corner";
}

} // namespace
