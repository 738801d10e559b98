// The annual grid on a real X display with a window manager: the program as
// the planner starts it, real keys and mouse buttons, the company file read
// back after each step.

#include "FixtureX11.h"

#include <QThread>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

class AnualX11 : public FixtureX11 {
protected:
    // Moves the annual grid's current cell from 1-ene to a day with the arrow
    // keys; where that cell stands on the screen.
    std::optional<QRect> irDesdeEnero(int mes, int dia) {
        const QList<QRect> antes = programa->selecciones();
        programa->teclas(veces("Down", mes - 1) + veces("Right", dia - 1));
        programa->asentar();
        const auto r = programa->esperarSeleccionNueva(antes, 5000);
        if (!r) programa->guardarCaptura(QStringLiteral("sin-seleccion"));
        return r;
    }
    // The same back to 1-ene.
    void volverAEnero(int mes, int dia) {
        programa->teclas(veces("Up", mes - 1) + veces("Left", dia - 1));
        programa->asentar();
    }
    QString alex(int mes, int dia) { return programa->turno(QStringLiteral("Álex"), fecha(mes, dia)); }

    // The weekly grid opened first, then Formularios › Anual (Álex's 2026)
    // with its current cell on 10-dic: where that cell stands on the screen.
    // `turnosSemana` is the week's shifts before anything is typed.
    std::optional<QRect> anualTrasSemanal(int& turnosSemana, const std::function<void(Database&)>& preparar = {}) {
        arrancar(QStringLiteral("Semanal"), preparar);
        if (HasFatalFailure()) return std::nullopt;
        turnosSemana = semana();
        EXPECT_GT(turnosSemana, 0);
        const QList<QRect> semanal = programa->selecciones();
        programa->tecla(QStringLiteral("ctrl+a"));
        if (!clicCeldaNueva(semanal)) return std::nullopt;
        return irDesdeEnero(12, 10);
    }
    // Supr after the message: `vacia` turns true (the annual cell emptied)
    // and the week keeps every shift.
    void suprEnLaAnual(const std::function<bool()>& vacia, int turnosSemana, const char* captura) {
        programa->tecla(QStringLiteral("Delete"));
        const bool borrado = X11::esperar(vacia, 8000);
        if (!borrado) programa->guardarCaptura(QLatin1String(captura));
        EXPECT_TRUE(borrado) << "Supr did not empty the annual cell";
        EXPECT_EQ(semana(), turnosSemana) << "Supr deleted in the weekly grid";
    }
};

// A refusal's message raised by the annual grid's cell editor gives the
// keyboard back to that grid and cell, with the weekly grid opened first:
// the next Supr deletes the annual cell, and nothing of the week.
TEST_F(AnualX11, AMessageFromTheCellEditorGivesTheKeyboardBackToTheAnnualCell) {
    struct Caso {
        const char* nombre;
        QStringList teclas; // from 10-dic: what is typed before the message
        int diaBorrado;     // the December day Supr must empty
        int diaIntacto;     // and one that must keep its shift
        const char* queda;  // that shift when the typing wrote it (null: as before)
    };
    const Caso casos[] = {
        {"turno inexistente", {QStringLiteral("z"), QStringLiteral("z"), QStringLiteral("Return")}, 10, 11, nullptr},
        {"solape",
         {QStringLiteral("g"), QStringLiteral("Return"), QStringLiteral("Right"), QStringLiteral("m"),
          QStringLiteral("Return")},
         11, 10, "G"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        int turnosSemana = 0;
        const bool abierta = anualTrasSemanal(turnosSemana).has_value();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(abierta);
        const QString intacto = alex(12, c.diaIntacto);
        programa->teclas(c.teclas);
        aceptarMensaje();
        if (HasFatalFailure()) return;
        suprEnLaAnual([&] { return alex(12, c.diaBorrado).isEmpty(); }, turnosSemana, "mensaje-anual");
        EXPECT_EQ(alex(12, c.diaIntacto), c.queda ? QString::fromLatin1(c.queda) : intacto);
    }
}

// The numeric refusal of the "Hs Extra" mode, with the weekly grid opened
// first: after Aceptar, Supr empties the annual cell's value, and nothing of
// the week.
TEST_F(AnualX11, TheNumericMessageGivesTheKeyboardBackToTheAnnualCell) {
    int turnosSemana = 0;
    const auto celda = anualTrasSemanal(turnosSemana);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(celda.has_value());
    // The mode box: its list dropped down, the first incidence type chosen.
    // The box is the widest area of its colour (its arrow may split it).
    const QList<QRect> cajas = programa->desplegables();
    ASSERT_FALSE(cajas.isEmpty());
    const QRect caja = *std::max_element(cajas.begin(), cajas.end(),
                                         [](const QRect& a, const QRect& b) { return a.width() < b.width(); });
    programa->clic(caja.center());
    programa->asentar();
    programa->teclas({QStringLiteral("Down"), QStringLiteral("Return")});
    programa->asentar();
    programa->clic(celda->center());
    programa->asentar();
    const auto horas = [&] {
        Statement s = programa->empresa().prepare(
            "SELECT count(*) FROM Incidencias JOIN DiaEmple USING (IdDiaEmple)"
            " JOIN Empleados USING (IdEmpleado) JOIN TipoIncidencia USING (IdIncidencia)"
            " WHERE Apodo = ? AND Dia = ? AND TipoIncidencia.Nombre = ?");
        s.bindAll(QStringLiteral("Álex"), DiaNumero::deFecha(fecha(12, 10)), QStringLiteral("Hs Extra"));
        return s.step() ? s.getInt(0) : -1;
    };
    programa->teclas({QStringLiteral("2"), QStringLiteral("Return")});
    if (!X11::esperar([&] { return horas() == 1; }, 8000)) programa->guardarCaptura(QStringLiteral("sin-valor"));
    ASSERT_EQ(horas(), 1) << "the value was not written";
    programa->teclas({QStringLiteral("x"), QStringLiteral("Return")});
    aceptarMensaje();
    if (HasFatalFailure()) return;
    suprEnLaAnual([&] { return horas() == 0; }, turnosSemana, "mensaje-numerico");
}

// A paste the annual grid refuses (a day that does not exist, an overlap with
// the day before) raises its message with the weekly grid opened first; after
// Aceptar the keyboard is on the annual cell again, and nothing of the block
// was written.
TEST_F(AnualX11, ARefusedPasteGivesTheKeyboardBackToTheAnnualCell) {
    struct Caso {
        const char* nombre;
        int mes, dia;        // where the block is pasted
        QStringList despues; // the keys after the message, before Supr
        int mesBorrado, diaBorrado;
    };
    const Caso casos[] = {
        // 30-feb: Supr four months down, where Álex has his shifts.
        {"30-feb", 2, 30, veces("Down", 8), 10, 30},
        // 21-nov after a 24-hour guard on 20-nov: the block's Mañana overlaps it.
        {"solape", 11, 21, {}, 11, 21},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        int turnosSemana = 0;
        const auto diez = anualTrasSemanal(turnosSemana, [](Database& db) {
            ponerTurno(db, QStringLiteral("Álex"), fecha(11, 20), QStringLiteral("G"));
            ponerTurno(db, QStringLiteral("Álex"), fecha(11, 22), QStringLiteral("T"));
            ponerTurno(db, QStringLiteral("Álex"), fecha(12, 6), QStringLiteral("M"));
            ponerTurno(db, QStringLiteral("Álex"), fecha(12, 7), QStringLiteral("M"));
        });
        if (HasFatalFailure()) return;
        ASSERT_TRUE(diez.has_value());
        // Where the block goes, from 10-dic.
        const int arriba = 12 - c.mes, derecha = c.dia - 10;
        const auto destino = celdaVecina(veces("Up", arriba) + veces("Right", derecha),
                                         veces("Down", arriba) + veces("Left", derecha));
        ASSERT_TRUE(destino.has_value());
        const int anyo = programa->turnos(QStringLiteral("Álex"), fecha(1, 1), fecha(12, 31));
        const QString borrado = alex(c.mesBorrado, c.diaBorrado);
        ASSERT_FALSE(borrado.isEmpty());
        // 6 and 7 dic copied (Mañana both), the block pasted on the day clicked.
        programa->teclas(veces("Left", 4) << QStringLiteral("shift+Right") << QStringLiteral("ctrl+c"));
        programa->asentar();
        programa->clic(destino->center());
        programa->asentar();
        programa->tecla(QStringLiteral("ctrl+v"));
        aceptarMensaje();
        if (HasFatalFailure()) return;
        EXPECT_EQ(programa->turnos(QStringLiteral("Álex"), fecha(1, 1), fecha(12, 31)), anyo) << "half pasted";
        EXPECT_EQ(alex(11, 22), QStringLiteral("T"));
        programa->teclas(c.despues);
        suprEnLaAnual([&] { return alex(c.mesBorrado, c.diaBorrado).isEmpty(); }, turnosSemana, "pegado-anual");
        EXPECT_EQ(programa->turnos(QStringLiteral("Álex"), fecha(1, 1), fecha(12, 31)), anyo - 1);
    }
}

// The right button drags a day onto another: pressed on 3-oct, moved after a
// pause and released on 5-oct, it copies the shift; no menu comes in the way.
TEST_F(AnualX11, ARightDragCopiesTheDay) {
    arrancar(QStringLiteral("Anual"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    const QString origen = alex(10, 3);
    ASSERT_FALSE(origen.isEmpty());
    ASSERT_NE(alex(10, 5), origen);
    const QString cuatro = alex(10, 4), cinco = alex(10, 5);
    const auto desde = irDesdeEnero(10, 3);
    ASSERT_TRUE(desde.has_value());
    const QList<QRect> antes = programa->selecciones();
    programa->teclas(veces("Right", 2));
    programa->asentar();
    const auto hasta = programa->esperarSeleccionNueva(antes);
    ASSERT_TRUE(hasta.has_value());

    // A drag the window system lost on a busy machine writes nothing and is
    // made again, as a hand would; a second loss is a fault.
    bool copiado = false;
    for (int intento = 0; intento < 2 && !copiado; ++intento) {
        if (intento > 0) {
            programa->tecla(QStringLiteral("Escape"));
            programa->asentar();
            ASSERT_EQ(alex(10, 4), cuatro) << "a lost drag wrote";
            ASSERT_EQ(alex(10, 5), cinco) << "a lost drag wrote";
        }
        programa->moverA(desde->center());
        programa->pulsar(3);
        QThread::msleep(150);
        // The first move starts the drag; the next ones, as a hand gives them, carry it.
        for (int paso = 1; paso <= 6; ++paso) {
            programa->moverA(desde->center() + (hasta->center() - desde->center()) * paso / 6);
            QThread::msleep(50);
        }
        programa->asentar();
        programa->moverA(hasta->center() + QPoint(1, 0));
        programa->moverA(hasta->center());
        programa->asentar();
        programa->soltar(3);
        copiado = X11::esperar([&] { return alex(10, 5) == origen; }, 8000);
    }
    if (!copiado) programa->guardarCaptura(QStringLiteral("arrastre-derecho"));
    EXPECT_TRUE(copiado) << "5-oct holds '" << alex(10, 5).toStdString() << "', 4-oct '"
                         << alex(10, 4).toStdString() << "', 3-oct '" << origen.toStdString() << "'";
    EXPECT_EQ(alex(10, 3), origen);
}

// A right click on a day with one cell selected makes that day the current
// cell: "Editar celda" of the pop-up menu opens the shift entry of that day,
// and what is typed next lands there.
TEST_F(AnualX11, ARightClickMovesTheCurrentCellForTheMenu) {
    arrancar(QStringLiteral("Anual"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    const auto dia = irDesdeEnero(10, 3);
    ASSERT_TRUE(dia.has_value());
    volverAEnero(10, 3);

    programa->clic(dia->center(), 3);
    programa->asentar();
    // The menu's last five items, from the bottom: "Editar celda".
    programa->teclas(veces("Up", 5) << QStringLiteral("Return"));
    const auto titulo = programa->esperarOtraActiva();
    ASSERT_TRUE(titulo.has_value()) << "no window came up";
    // The shift entry's title starts with its day.
    EXPECT_TRUE(titulo->startsWith(QStringLiteral("03-oct-26"), Qt::CaseInsensitive)) << titulo->toStdString();
    programa->tecla(QStringLiteral("Escape"));
    ASSERT_TRUE(programa->esperarPrincipalActiva());

    // Typed after a right click and the menu's Esc: the clicked day.
    programa->clic(dia->center(), 3);
    programa->asentar();
    programa->tecla(QStringLiteral("Escape"));
    programa->asentar();
    const QString enero = alex(1, 1);
    programa->teclas({QStringLiteral("m"), QStringLiteral("Return")});
    const bool escrito = X11::esperar([&] { return alex(10, 3) == QStringLiteral("M"); }, 8000);
    EXPECT_TRUE(escrito) << "3-oct holds '" << alex(10, 3).toStdString() << "'";
    EXPECT_EQ(alex(1, 1), enero);
}

// Shift and the arrows grow a block from its corner: three Shift+Right from
// 5-oct select 5 to 8 oct, one Shift+Down adds November; Supr empties them all.
TEST_F(AnualX11, ShiftArrowsGrowTheBlock) {
    arrancar(QStringLiteral("Anual"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    ASSERT_TRUE(irDesdeEnero(10, 5).has_value());
    programa->teclas(veces("shift+Right", 3) << QStringLiteral("shift+Down"));
    programa->asentar();
    programa->tecla(QStringLiteral("Delete"));
    const bool borrado = X11::esperar(
        [&] {
            return programa->turnos(QStringLiteral("Álex"), fecha(10, 5), fecha(10, 8)) == 0 &&
                   programa->turnos(QStringLiteral("Álex"), fecha(11, 5), fecha(11, 8)) == 0;
        },
        8000);
    EXPECT_TRUE(borrado);
    EXPECT_FALSE(alex(10, 9).isEmpty());
    EXPECT_FALSE(alex(11, 9).isEmpty());
    EXPECT_FALSE(alex(10, 4).isEmpty());
}

// A block drawn with the left button, whichever way: Ctrl+V pastes the copied
// day on the block's top left corner (12-oct), not where the drag ended, and
// the next key acts there too.
TEST_F(AnualX11, APasteAfterADragStartsAtTheBlocksTopLeftCorner) {
    struct Caso {
        const char* nombre;
        int mesDesde, diaDesde, mesHasta, diaHasta; // the drag, press to release
    };
    const Caso casos[] = {
        {"abajo a la derecha", 10, 12, 11, 14},
        {"arriba a la izquierda", 11, 14, 10, 12},
        {"arriba a la derecha", 11, 12, 10, 14},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        arrancar(QStringLiteral("Anual"), [](Database& db) {
            ponerTurno(db, QStringLiteral("Álex"), fecha(10, 1), QStringLiteral("V"));
            for (int mes : {10, 11})
                for (int dia = 11; dia <= 15; ++dia) ponerTurno(db, QStringLiteral("Álex"), fecha(mes, dia), QStringLiteral("L"));
        });
        if (HasFatalFailure()) return;
        ASSERT_TRUE(clicCeldaNueva());
        ASSERT_TRUE(irDesdeEnero(10, 1).has_value());
        // Where the drag's ends stand, from 1-oct.
        const auto desde = celdaVecina(veces("Down", c.mesDesde - 10) + veces("Right", c.diaDesde - 1),
                                       veces("Up", c.mesDesde - 10) + veces("Left", c.diaDesde - 1));
        const auto hasta = celdaVecina(veces("Down", c.mesHasta - 10) + veces("Right", c.diaHasta - 1),
                                       veces("Up", c.mesHasta - 10) + veces("Left", c.diaHasta - 1));
        ASSERT_TRUE(desde && hasta);
        programa->tecla(QStringLiteral("ctrl+c"));
        programa->asentar();

        programa->arrastrar(desde->center(), hasta->center());
        programa->tecla(QStringLiteral("ctrl+v"));
        const bool pegado = X11::esperar([&] { return alex(10, 12) == QStringLiteral("V"); }, 8000);
        if (!pegado) programa->guardarCaptura(QStringLiteral("pegado-arrastre"));
        EXPECT_TRUE(pegado) << "12-oct holds '" << alex(10, 12).toStdString() << "'";
        for (int mes : {10, 11})
            for (int dia = 11; dia <= 15; ++dia)
                if (mes != 10 || dia != 12) {
                    EXPECT_EQ(alex(mes, dia), QStringLiteral("L")) << dia << "/" << mes;
                }
        // After the paste the current cell is the one written: Supr empties it.
        programa->tecla(QStringLiteral("Delete"));
        const bool borrado = X11::esperar([&] { return alex(10, 12).isEmpty(); }, 8000);
        EXPECT_TRUE(borrado) << "12-oct holds '" << alex(10, 12).toStdString() << "'";
        EXPECT_EQ(alex(11, 14), QStringLiteral("L"));
        EXPECT_EQ(alex(10, 1), QStringLiteral("V"));
    }
}

// An arrow typed in the cell editor at the grid's edge writes the value and
// leaves the current cell where it is, as inside the grid: Right on day 31,
// Left on day 1, Up on January, Down on December.
TEST_F(AnualX11, AnArrowAtTheGridsEdgeCommitsTheEditor) {
    struct Caso {
        const char* nombre;
        QStringList ir;    // from where the last case left the current cell
        const char* flecha;
        int mes, dia;      // the day typed into
    };
    const Caso casos[] = {
        {"derecha en el 31", veces("Right", 30), "Right", 1, 31},
        {"izquierda en el 1", veces("Down", 2) + veces("Left", 30), "Left", 3, 1},
        {"arriba en enero", veces("Up", 2) + veces("Right", 4), "Up", 1, 5},
        {"abajo en diciembre", veces("Down", 11), "Down", 12, 5},
    };
    arrancar(QStringLiteral("Anual"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_NE(alex(c.mes, c.dia), QStringLiteral("E"));
        programa->teclas(c.ir);
        programa->asentar();
        programa->teclas({QStringLiteral("e"), QLatin1String(c.flecha)});
        const bool escrito = X11::esperar([&] { return alex(c.mes, c.dia) == QStringLiteral("E"); }, 8000);
        if (!escrito) programa->guardarCaptura(QStringLiteral("flecha-borde"));
        ASSERT_TRUE(escrito) << "holds '" << alex(c.mes, c.dia).toStdString() << "'";
    }
    // The editor is closed and the grid has the keyboard on 5-dic: Supr empties it.
    programa->tecla(QStringLiteral("Delete"));
    EXPECT_TRUE(X11::esperar([&] { return alex(12, 5).isEmpty(); }, 8000));
}

// "-", the space bar and F2 open no cell editor: the Supr after them deletes
// the day's shift.
TEST_F(AnualX11, OnlyTheCharactersOfAValueOpenTheCellEditor) {
    arrancar(QStringLiteral("Anual"), [](Database& db) {
        for (int dia = 10; dia <= 12; ++dia) ponerTurno(db, QStringLiteral("Álex"), fecha(2, dia), QStringLiteral("V"));
    });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    const char* teclas[] = {"minus", "space", "F2"};
    programa->teclas(veces("Down", 1) + veces("Right", 9)); // 10-feb
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(teclas[i]);
        programa->asentar();
        programa->teclas({QLatin1String(teclas[i]), QStringLiteral("Delete")});
        const bool borrado = X11::esperar([&] { return alex(2, 10 + i).isEmpty(); }, 8000);
        if (!borrado) programa->guardarCaptura(QStringLiteral("editor-abierto"));
        ASSERT_TRUE(borrado) << "holds '" << alex(2, 10 + i).toStdString() << "'";
        programa->tecla(QStringLiteral("Right"));
    }
    EXPECT_EQ(programa->turnos(QStringLiteral("Álex"), fecha(2, 10), fecha(2, 12)), 0);
}

// Tab in the cell editor writes the value typed and leaves the keyboard on
// that day: the next letter types a new value there, not after the next
// day's shift. A value typed and then a click on another day is written, and
// the day clicked is the current one.
TEST_F(AnualX11, TabAndAClickElsewhereCommitTheCellEditor) {
    arrancar(QStringLiteral("Anual"), [](Database& db) {
        ponerTurno(db, QStringLiteral("Álex"), fecha(2, 11), QStringLiteral("L"));
        ponerTurno(db, QStringLiteral("Álex"), fecha(2, 15), QStringLiteral("L"));
    });
    if (HasFatalFailure()) return;
    // The file read once before the program writes to it.
    ASSERT_EQ(alex(2, 10), QString());
    ASSERT_TRUE(clicCeldaNueva());
    const auto feb10 = irDesdeEnero(2, 10);
    ASSERT_TRUE(feb10.has_value());
    programa->teclas({QStringLiteral("v"), QStringLiteral("Tab")});
    EXPECT_TRUE(X11::esperar([&] { return alex(2, 10) == QStringLiteral("V"); }, 8000));
    programa->asentar();
    programa->teclas({QStringLiteral("e"), QStringLiteral("Return")});
    const bool escrito = X11::esperar([&] { return alex(2, 10) == QStringLiteral("E"); }, 8000);
    if (!escrito) programa->guardarCaptura(QStringLiteral("tabulador-editor"));
    ASSERT_TRUE(escrito) << "10-feb holds '" << alex(2, 10).toStdString() << "'";
    EXPECT_EQ(alex(2, 11), QStringLiteral("L"));
    EXPECT_TRUE(programa->principalActiva());

    const QPoint feb12 = feb10->center() + QPoint(2 * feb10->width(), 0);
    const QPoint feb15 = feb10->center() + QPoint(5 * feb10->width(), 0);
    programa->clic(feb12);
    programa->asentar();
    programa->tecla(QStringLiteral("v"));
    programa->clic(feb15);
    EXPECT_TRUE(X11::esperar([&] { return alex(2, 12) == QStringLiteral("V"); }, 8000));
    programa->asentar();
    programa->tecla(QStringLiteral("Delete"));
    EXPECT_TRUE(X11::esperar([&] { return alex(2, 15).isEmpty(); }, 8000));
    EXPECT_EQ(alex(2, 12), QStringLiteral("V"));
}

} // namespace
