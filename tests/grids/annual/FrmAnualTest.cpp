/*
 * Exercises the yearly shift grid, one row per month and one column per day, first through the
 * free functions of Anual and then through the FrmAnual window. A test seeds shifts, comments or
 * incidence values, runs a fill, copy, paste, delete or drag, and reads the result back from the
 * database or from a fresh fill. Answers to message boxes and input prompts come from a shared
 * queue, so they must be queued before the call that asks for them. Blocks are given as first
 * month, last month, first day, last day.
 */
#include "../monthly/FixtureHorarios.h"
#include "companyfiles/SettingsGlobales.h"
#include "grids/annual/BufferAnual.h"
#include "grids/annual/FrmAnual.h"
#include "grids/annual/ModeloAnual.h"
#include "grids/annual/RellenoAnual.h"
#include "core/VariosHorario.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QTableView>
#include <memory>

namespace {

int dn(int y, int m, int d) {
    return DiaNumero::deFecha(QDate(y, m, d));
}

// Adds to the shared fixture a reset of the annual settings and two shortcuts: one fills the grid
// data without a window, the other opens a window on the same employee and year.
class FrmAnualTest : public FixtureHorarios {
protected:
    void SetUp() override {
        // The base runs first, since the tests rely on the database and employees it prepares. The
        // globals below outlive a single test, so a value left by an earlier one would otherwise
        // carry over into colours and sizes.
        FixtureHorarios::SetUp();
        glbColorAnual = 0;
        glbAnchoAnual = 0;
        glbAltoAnual = 0;
    }
    Anual::Datos fill(int modo, int color, int emp = 0, int anyo = 2024) {
        // An emp of 0 stands for ana, so no test can ask for an employee numbered 0.
        return Anual::rellenar(*db, {emp ? emp : ana, anyo, modo, color});
    }
    std::unique_ptr<FrmAnual> abrir() {
        auto f = std::make_unique<FrmAnual>();
        // The unique_ptr owns the form. With delete-on-close set, close() would also destroy it
        // and the pointer would then delete it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        Preajuste p;
        p.empleado = ana;
        p.anyo = 2024;
        p.modo = 0;
        // The preset goes in before show(), so the window opens on ana, 2024 and mode 0 rather
        // than on its own defaults.
        f->preajustar(p);
        f->show();
        return f;
    }
};

TEST(DiaErroneoAnual, MissingDatesDependOnTheYear) {
    struct Caso { int anyo, mes, dia; bool erroneo; };
    const Caso casos[] = {{2023, 2, 29, true}, {2024, 2, 29, false}, {2024, 2, 30, true},
                          {2024, 4, 31, true}, {2024, 6, 31, true},  {2024, 9, 31, true},
                          {2024, 11, 31, true}, {2024, 12, 31, false}, {2024, 1, 31, false},
                          {2023, 7, 28, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(Anual::DiaErroneo(c.anyo, c.mes, c.dia), c.erroneo) << c.anyo << "-" << c.mes << "-" << c.dia;
}

// The layers of a cell: holiday, then user or shift-type colour, darkened by
// another incidence; dates that do not exist in grey.
TEST_F(FrmAnualTest, ColourLayersFollowTheColourModeAndIncidences) {
    empresa.turno(ana, kFestivo, manana);          // green type on the holiday
    empresa.turno(ana, kPrimer + 1, noche);        // no type colour
    extra(ana, kFestivo, {}, 0x0000FF);            // user colour red on the holiday
    extra(ana, kPrimer + 2, {}, 0, {{1, 2.0}});    // an incidence of type 1
    struct Caso { int modo, color, dia, fondo; };
    // Day 10 is the holiday: colour mode 0 leaves the holiday colour, 2 shows the user's and 3 the
    // shift type's. Day 2 has a type without colour, so it stays white. Day 3 holds an incidence
    // of type 1: modes 0 and 2 darken it as another incidence, while mode 1 displays that very
    // type and does not. The last case shows that mode 1 ignores the type colour.
    const Caso casos[] = {
        {0, 0, 10, Anual::kColorFestivo}, {0, 2, 10, 0x0000FF}, {0, 3, 10, 0x00FF00},
        {0, 3, 2, Anual::kColorBlanco},  {0, 0, 3, Varios::Oscurece(Anual::kColorBlanco)},
        {1, 0, 3, Anual::kColorBlanco},  {2, 0, 3, Varios::Oscurece(Anual::kColorBlanco)},
        {1, 3, 10, Anual::kColorFestivo},
    };
    for (const Caso& c : casos) {
        const Anual::Datos d = fill(c.modo, c.color);
        EXPECT_EQ(d.fondo(1, c.dia), c.fondo) << c.modo << "/" << c.color << "/" << c.dia;
    }
    const Anual::Datos d = fill(0, 0);
    EXPECT_EQ(d.celda(1, 10).texto, QStringLiteral("M"));
    EXPECT_EQ(d.fondo(2, 30), Anual::kColorFalso);
    EXPECT_EQ(d.fondo(2, 29), Anual::kColorBlanco); // 2024 is a leap year
    EXPECT_EQ(fill(0, 0, ana, 2023).fondo(2, 29), Anual::kColorFalso);
    // In an incidence mode the cell text is the value, so 2.0 reads "2" and not a shift
    // abbreviation.
    EXPECT_EQ(fill(1, 0).celda(1, 3).texto, QStringLiteral("2"));
}

TEST_F(FrmAnualTest, AnEmptyCommentPutsNoMark) {
    extra(ana, kPrimer + 4, QStringLiteral("Cambio"), 0);
    // Two spaces count as an empty comment, though the string itself has length 2.
    extra(ana, kPrimer + 5, QStringLiteral("  "), 0);
    const Anual::Datos d = fill(0, 0);
    EXPECT_TRUE(d.celda(1, 5).comentario());
    EXPECT_FALSE(d.celda(1, 6).comentario());
}

// Paste skips days that do not exist, refuses a block past December or day 31
// before writing, and writes the block in one go.
TEST_F(FrmAnualTest, PasteSkipsMissingDaysAndRefusesWhatDoesNotFit) {
    for (int d = 27; d <= 31; ++d) empresa.turno(ana, dn(2024, 1, d), manana);
    // The target year differs from the copied one: the block comes from January 2024 and lands in
    // 2023, where February has 28 days.
    const Anual::Parametros p{ana, 2023, 0, 0};
    const Anual::Datos d = fill(0, 0);
    const Anual::BufferAnual b = Anual::BufferAnual::copiar(*db, d, {1, 1, 27, 31});
    ASSERT_EQ(b.dias(), 5);
    // Into February 2023: the 27th and 28th are written, 29 to 31 do not exist.
    EXPECT_EQ(Anual::pegar(*db, p, 2, 27, b), Anual::ResultadoPegado::Pegado);
    EXPECT_EQ(tipoDe(ana, dn(2023, 2, 27)), manana);
    EXPECT_EQ(tipoDe(ana, dn(2023, 2, 28)), manana);
    // A missing 29 February must be dropped, not carried over to 1 March.
    EXPECT_EQ(tipoDe(ana, dn(2023, 3, 1)), 0);
    Statement n = db->prepare("SELECT count(*) FROM Turnos WHERE IdEmpleado = ? AND Dia BETWEEN ? AND ?");
    // Counting over the whole year catches a skipped day written anywhere else in 2023.
    n.bindAll(ana, dn(2023, 1, 1), dn(2023, 12, 31));
    ASSERT_TRUE(n.step());
    EXPECT_EQ(n.getInt(0), 2);
    // Past day 31 and past December: refused, nothing written.
    const int antes = db->valor("SELECT count(*) FROM Turnos").toInt();
    // Five days starting on the 28th would end on day 32, which no month has.
    Respuestas::instancia().encolar(Msg::OK);
    EXPECT_EQ(Anual::pegar(*db, p, 5, 28, b), Anual::ResultadoPegado::NoCabe);
    // One day in two months: pasted at December, the second row would need month 13.
    const Anual::BufferAnual dos = Anual::BufferAnual::copiar(*db, d, {1, 2, 27, 27});
    Respuestas::instancia().encolar(Msg::OK);
    EXPECT_EQ(Anual::pegar(*db, p, 12, 1, dos), Anual::ResultadoPegado::NoCabe);
    EXPECT_EQ(db->valor("SELECT count(*) FROM Turnos").toInt(), antes);
}

TEST_F(FrmAnualTest, AFailedPasteWritesNothing) {
    for (int d = 1; d <= 3; ++d) empresa.turno(ana, dn(2024, 1, d), manana);
    const Anual::BufferAnual b = Anual::BufferAnual::copiar(*db, fill(0, 0), {1, 1, 1, 3});
    // The third target day fails: the first two must be rolled back.
    db->exec("CREATE TRIGGER falla BEFORE INSERT ON Turnos WHEN NEW.Dia = " +
             QString::number(dn(2024, 3, 3)) + " BEGIN SELECT RAISE(ABORT, 'no'); END");
    Respuestas::instancia().encolar(Msg::OK);
    EXPECT_EQ(Anual::pegar(*db, {ana, 2024, 0, 0}, 3, 1, b), Anual::ResultadoPegado::Fallo);
    // RAISE(ABORT) undoes just the failing statement, so these two days are empty only if the
    // paste wraps its writes in a transaction and rolls it back.
    EXPECT_EQ(tipoDe(ana, dn(2024, 3, 1)), 0);
    EXPECT_EQ(tipoDe(ana, dn(2024, 3, 2)), 0);
}

TEST_F(FrmAnualTest, DeletionsTakeTheBlockOnlyAndLeaveTheRest) {
    empresa.turno(ana, dn(2024, 1, 2), manana);
    empresa.turno(ana, dn(2024, 2, 2), manana);
    empresa.turno(ana, dn(2024, 2, 4), manana);
    empresa.turno(bea, dn(2024, 2, 2), manana);
    extra(ana, dn(2024, 2, 3), QStringLiteral("nota"), 0, {{1, 3.0}, {2, 1.0}});
    // Months 1 to 2 by days 2 to 3: this covers ana's 2 January and 2 February but not 4 February,
    // nor bea's shift on a date inside the block.
    EXPECT_TRUE(Anual::eliminar(*db, {ana, 2024, 0, 0}, {1, 2, 2, 3}));
    EXPECT_EQ(tipoDe(ana, dn(2024, 1, 2)), 0);
    EXPECT_EQ(tipoDe(ana, dn(2024, 2, 2)), 0);
    EXPECT_EQ(tipoDe(ana, dn(2024, 2, 4)), manana);
    EXPECT_EQ(tipoDe(bea, dn(2024, 2, 2)), manana);
    // Mode 1 deletes incidence type 1 alone; type 2 on the same day keeps its 1.0.
    EXPECT_TRUE(Anual::eliminar(*db, {ana, 2024, 1, 0}, {2, 2, 3, 3}));
    EXPECT_EQ(valorDe(ana, dn(2024, 2, 3), 1), 0);
    EXPECT_EQ(valorDe(ana, dn(2024, 2, 3), 2), 1.0);
    // Days 1 to 31 are accepted for February although the last ones do not exist.
    EXPECT_TRUE(Anual::eliminarComentarios(*db, {ana, 2024, 0, 0}, {2, 2, 1, 31}));
    EXPECT_FALSE(fill(0, 0).celda(2, 3).comentario());
    EXPECT_EQ(valorDe(ana, dn(2024, 2, 3), 2), 1.0);
}

// Deleting values or comments and pasting values keep the employee's day
// records, even those left with nothing in them.
TEST_F(FrmAnualTest, DeletesAndPastesKeepTheDayRecords) {
    const int vacio = extra(ana, dn(2024, 6, 1), QString(), 0);
    const int valor = extra(ana, dn(2024, 1, 5), QString(), 0, {{1, 1.75}});
    const int nota = extra(ana, dn(2024, 3, 8), QStringLiteral("nota"), 0);
    // Returns the ids rather than a count, so a record deleted and recreated under another id
    // shows up too.
    auto filas = [&] {
        Statement s = db->prepare("SELECT IdDiaEmple FROM DiaEmple WHERE IdEmpleado = ? ORDER BY IdDiaEmple");
        s.bindAll(ana);
        QList<int> ids;
        while (s.step()) ids << s.getInt(0);
        return ids;
    };
    const QList<int> antes = filas();
    ASSERT_EQ(antes, (QList<int>{vacio, valor, nota}));
    auto f = abrir();
    // Mode 1 makes the deletion act on incidence type 1, and the copy and paste further down run
    // in it as well.
    f->setLngModo(1);
    f->seleccionar({1, 1, 5, 5});
    EXPECT_TRUE(f->comando(QStringLiteral("EliminarSelAnual")));
    EXPECT_EQ(valorDe(ana, dn(2024, 1, 5), 1), 0);
    EXPECT_EQ(filas(), antes);
    f->seleccionar({3, 3, 8, 8});
    EXPECT_TRUE(f->comando(QStringLiteral("EliminarComentsAnual")));
    EXPECT_FALSE(fill(0, 0).celda(3, 8).comentario());
    EXPECT_EQ(filas(), antes);
    f->seleccionar({1, 1, 6, 6}); // an empty cell pasted over the day with nothing
    EXPECT_TRUE(f->comando(QStringLiteral("CopiarSel")));
    f->seleccionar({6, 6, 1, 1});
    EXPECT_TRUE(f->comando(QStringLiteral("PegarSel")));
    EXPECT_EQ(filas(), antes);
    f->close();
}

// Through the window: a typed abbreviation goes through the shared commit, a
// copied block pastes, a mode change empties the copy.
TEST_F(FrmAnualTest, WindowEditsCopiesAndPastesThroughItsCommands) {
    auto f = abrir();
    EXPECT_EQ(f->lngEmpleado(), ana);
    // Model indexes start at 0, so row 0, column 4 is 5 January. The lower-case "m" is matched to
    // the shift shown as "M".
    f->modelo()->setData(f->modelo()->index(0, 4), QStringLiteral("m"));
    QCoreApplication::processEvents(); // the write follows the editor's close
    EXPECT_EQ(tipoDe(ana, dn(2024, 1, 5)), manana);
    EXPECT_EQ(f->modelo()->index(0, 4).data().toString(), QStringLiteral("M"));
    f->seleccionar({1, 1, 5, 5});
    EXPECT_TRUE(f->comando(QStringLiteral("CopiarSel")));
    EXPECT_TRUE(f->accion(QStringLiteral("Pegar"))->isEnabled());
    f->seleccionar({7, 7, 20, 20});
    EXPECT_TRUE(f->comando(QStringLiteral("PegarSel")));
    EXPECT_EQ(tipoDe(ana, dn(2024, 7, 20)), manana);
    f->cmbIncidencias()->setCurrentIndex(1);
    EXPECT_EQ(f->lngModo(), f->cmbIncidencias()->itemData(1).toInt());
    // The copied block belonged to the previous mode, so it is dropped and Pegar is disabled with
    // it.
    EXPECT_TRUE(f->copia().vacio());
    EXPECT_FALSE(f->accion(QStringLiteral("Pegar"))->isEnabled());
    f->cmdSiguiente_Click(1);
    EXPECT_EQ(f->intAnyo(), 2025);
    f->close();
}

// A day picked up with the right button: a drop on a date that does not
// exist is refused; a move writes the target and then empties the source.
TEST_F(FrmAnualTest, ADayDraggedOntoAnotherMovesOrCopiesIt) {
    empresa.turno(ana, dn(2024, 1, 5), manana);
    auto f = abrir();
    // The third argument chooses between copying (false) and moving (true).
    f->recogerDia(1, 5, false);
    f->soltarEnDia(2, 30);
    EXPECT_EQ(tipoDe(ana, dn(2024, 1, 5)), manana);
    // The day is picked up anew before each drop.
    f->recogerDia(1, 5, false);
    f->soltarEnDia(3, 10);
    EXPECT_EQ(tipoDe(ana, dn(2024, 3, 10)), manana);
    EXPECT_EQ(tipoDe(ana, dn(2024, 1, 5)), manana); // a copy keeps the source
    f->recogerDia(1, 5, true);
    f->soltarEnDia(4, 1);
    EXPECT_EQ(tipoDe(ana, dn(2024, 4, 1)), manana);
    EXPECT_EQ(tipoDe(ana, dn(2024, 1, 5)), 0);
    // Row 3, column 0 is 1 April: the window's model shows the move, not just the database.
    EXPECT_EQ(f->modelo()->index(3, 0).data().toString(), QStringLiteral("M"));
    f->close();
}

TEST_F(FrmAnualTest, TheYearBoxTakesFourDigitsOnly) {
    auto f = abrir();
    struct Caso { const char* texto; int anyo; bool aviso; };
    // The cases share one form, so order matters: 2026 is set first and the rejected entries must
    // leave it in place. Surrounding spaces are trimmed, "20a4" has four characters but not four
    // digits, and an empty entry keeps the year without a warning.
    const Caso casos[] = {{" 2026 ", 2026, false}, {"24", 2026, true}, {"20a4", 2026, true},
                          {"", 2026, false}, {"2027", 2027, false}};
    for (const Caso& c : casos) {
        Respuestas::instancia().encolarEntrada(QString::fromLatin1(c.texto));
        if (c.aviso) Respuestas::instancia().encolar(Msg::OK);
        f->AsignarAnyo();
        EXPECT_EQ(f->intAnyo(), c.anyo) << c.texto;
    }
    f->close();
}

} // namespace
