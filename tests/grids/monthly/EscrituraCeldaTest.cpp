/*
 * Checks writes to monthly grid cells against a test company database, first as typed text and
 * then as dragged cells. confirmarCelda takes a mode, an employee, a day and a text, and reports
 * the outcome in an Escritura; recoger picks a cell up and soltar drops it, reporting both the
 * target's result and whether the source was emptied. Mode 0 writes shifts and mode 1 writes
 * values of incidence type 1. The tests then read the tables back with SQL and look up the
 * messages gathered by the shared Respuestas instance, which has to be cleared wherever an earlier
 * message could satisfy a later check.
 */
#include "FixtureHorarios.h"
#include "grids/monthly/EscrituraCelda.h"

namespace {

using namespace Horario;

class EscrituraCeldaTest : public FixtureHorarios {
protected:
    // Lists the departments of one day's ranges, ordered by start minute in the inner query. A
    // range with no DtosTrabajados row adds nothing, so a split shift can give "Cocina,Cocina" or
    // just "Barra". The aggregate returns one row even when nothing matches.
    QString dptoDe(int emp, int dia) {
        Statement s = db->prepare(
            "SELECT group_concat(Departamento, ',') FROM (SELECT Departamento FROM DtosTrabajados"
            " JOIN Turnos USING (IdTurno) JOIN Tramos USING (IdTramo) WHERE IdEmpleado = ? AND Dia = ?"
            " ORDER BY Tramos.Desde)");
        s.bindAll(emp, dia);
        return s.step() ? s.getText(0) : QString();
    }
    bool mostrado(const char* fragmento) { return Respuestas::instancia().contiene(QString::fromUtf8(fragmento)); }
};

TEST_F(EscrituraCeldaTest, TypedAbbreviationsInShiftMode) {
    // Lower case finds the type and the cell shows it in capitals; the
    // ranges get the employee's own department.
    Escritura e = confirmarCelda(0, ana, kPrimer, QStringLiteral("m"));
    EXPECT_TRUE(e.escrito);
    EXPECT_EQ(e.texto, QStringLiteral("M"));
    EXPECT_EQ(tipoDe(ana, kPrimer), manana);
    EXPECT_EQ(dptoDe(ana, kPrimer), QStringLiteral("Sala"));
    EXPECT_TRUE(glbModificado);

    // An absence: no overlap test, no department.
    e = confirmarCelda(0, ana, kPrimer + 1, QStringLiteral(" v "));
    EXPECT_EQ(e.texto, QStringLiteral("V"));
    EXPECT_EQ(tipoDe(ana, kPrimer + 1), 1);

    // Empty deletes.
    e = confirmarCelda(0, ana, kPrimer, QString());
    EXPECT_TRUE(e.escrito);
    EXPECT_EQ(e.texto, QString());
    // tipoDe gives 0 when Turnos has no row for that day, so this proves the record is gone.
    EXPECT_EQ(tipoDe(ana, kPrimer), 0);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

TEST_F(EscrituraCeldaTest, RefusedEntriesWriteNothing) {
    empresa.turno(ana, kPrimer, noche); // 22:00 to 06:00 of the 2nd
    // The range runs from minute 300 to 600, 05:00 to 10:00. Typed on the 2nd it collides with the
    // last hour of Ana's night, 05:00 to 06:00.
    const int temprano = empresa.tipoTurno(QStringLiteral("TE"), {{300, 600}});
    (void)temprano;
    struct Caso {
        int modo;
        int dia;
        const char* texto;
        const char* mensaje;
    };
    // Only "TE" names a real type and fails because of its day; the other entries use the 4th,
    // clear of the night shift, so their text alone causes the refusal. "1,2,3" has two decimal
    // commas and "1:75" has 75 in the minutes place.
    const Caso casos[] = {
        {0, kPrimer + 3, "ZZ", "Está intentando teclear un Turno que no existe"},
        {0, kPrimer + 1, "TE", "Hay un solape de horarios respecto al día anterior."},
        {1, kPrimer + 3, "abc", "Ha de introducir un valor numérico correcto."},
        {1, kPrimer + 3, "1,2,3", "Ha de introducir un valor numérico correcto."},
        {1, kPrimer + 3, "1:75", "Ha de introducir un valor numérico correcto."},
    };
    for (const Caso& c : casos) {
        // Three cases expect the same message, so one left over from the previous case would
        // satisfy the next.
        Respuestas::instancia().limpiar();
        // Rows of both tables are added up so that one figure covers either mode, whichever table
        // the entry would have reached.
        const int antes = db->valor("SELECT count(*) FROM Turnos").toInt() +
                          db->valor("SELECT count(*) FROM Incidencias").toInt();
        const Escritura e = confirmarCelda(c.modo, ana, c.dia, QString::fromUtf8(c.texto));
        EXPECT_TRUE(e.rechazado) << c.texto;
        EXPECT_FALSE(e.escrito) << c.texto;
        EXPECT_TRUE(mostrado(c.mensaje)) << c.texto;
        EXPECT_EQ(db->valor("SELECT count(*) FROM Turnos").toInt() +
                      db->valor("SELECT count(*) FROM Incidencias").toInt(),
                  antes)
            << c.texto;
    }
}

TEST_F(EscrituraCeldaTest, TypedIncidenceValues) {
    struct Caso {
        const char* texto;
        double guardado;
        const char* celda;
    };
    // Point and comma both work as the decimal mark, and a colon separates hours from minutes:
    // "1:30" is 1 + 30/60 = 1.5, shown as "1,50". Zero and empty text both delete, leaving a blank
    // cell.
    const Caso casos[] = {
        {".5", 0.5, "0,5"}, {",25", 0.25, "0,25"}, {"1:30", 1.5, "1,50"}, {"2", 2, "2"},
        {"0", 0, ""},       {"", 0, ""},
    };
    for (const Caso& c : casos) {
        confirmarCelda(1, bea, kPrimer, QStringLiteral("3")); // something to replace or delete
        const Escritura e = confirmarCelda(1, bea, kPrimer, QString::fromUtf8(c.texto));
        EXPECT_TRUE(e.escrito) << c.texto;
        EXPECT_EQ(e.texto, QString::fromUtf8(c.celda)) << c.texto;
        // valorDe returns 0 for a missing row, which is how the two deleting cases match their
        // expected 0.
        EXPECT_DOUBLE_EQ(valorDe(bea, kPrimer, 1), c.guardado) << c.texto;
    }
}

// The last argument of recoger asks for a move instead of a copy. In soltar, the text argument is
// what the target cell shows already, and the final flag asks for departments to be copied.
TEST_F(EscrituraCeldaTest, DropsCopyOrMoveInOneStep) {
    empresa.turno(ana, kPrimer, manana);
    // Copy: the source stays.
    Soltado s = soltar(0, recoger(0, ana, kPrimer, QStringLiteral("M"), false), bea, kPrimer, {}, false);
    EXPECT_TRUE(s.destino.escrito);
    EXPECT_FALSE(s.origenVaciado);
    EXPECT_EQ(tipoDe(bea, kPrimer), manana);
    EXPECT_EQ(tipoDe(ana, kPrimer), manana);
    // The copy takes Bea's own department, not the Sala of Ana's shift, because department copying
    // was not asked for.
    EXPECT_EQ(dptoDe(bea, kPrimer), QStringLiteral("Cocina"));
    // Move: the source is emptied.
    s = soltar(0, recoger(0, ana, kPrimer, QStringLiteral("M"), true), ana, kPrimer + 2, {}, false);
    EXPECT_TRUE(s.origenVaciado);
    EXPECT_EQ(tipoDe(ana, kPrimer), 0);
    EXPECT_EQ(tipoDe(ana, kPrimer + 2), manana);
    // A drop on its own cell does nothing.
    s = soltar(0, recoger(0, ana, kPrimer + 2, QStringLiteral("M"), true), ana, kPrimer + 2, {}, false);
    EXPECT_FALSE(s.destino.escrito);
    // The pick-up was a move, so writing and then emptying the same cell would lose the shift.
    EXPECT_EQ(tipoDe(ana, kPrimer + 2), manana);
    // An empty cell dropped deletes the target.
    s = soltar(0, recoger(0, ana, kPrimer + 5, QString(), false), bea, kPrimer, QStringLiteral("M"), false);
    // A deletion counts as a write, just as when an empty text is typed.
    EXPECT_TRUE(s.destino.escrito);
    EXPECT_EQ(tipoDe(bea, kPrimer), 0);
}

TEST_F(EscrituraCeldaTest, DepartmentsAreCopiedOnlyWhenAsked) {
    const int turno = empresa.turno(ana, kPrimer, partido);
    // Picks the afternoon range by its start, 1020 (17:00), and gives only that one a department;
    // the range from 10:00 stays without a row.
    db->prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) SELECT ?, IdTramo, ?"
                " FROM Tramos WHERE IdTipoDia = ? AND Desde = 1020")
        .bindAll(turno, QStringLiteral("Barra"), partido)
        .exec();
    const Recogida r = recoger(0, ana, kPrimer, QStringLiteral("PT"), false);
    // There is one entry per range, including the range without a department.
    ASSERT_EQ(r.dptos.size(), 2u);
    soltar(0, r, bea, kPrimer, {}, true);
    EXPECT_EQ(dptoDe(bea, kPrimer), QStringLiteral("Barra")); // the morning range had none
    // The same pick-up is dropped a second time. Without the flag, both ranges get Bea's own
    // department.
    soltar(0, r, bea, kPrimer + 1, {}, false);
    EXPECT_EQ(dptoDe(bea, kPrimer + 1), QStringLiteral("Cocina,Cocina"));
}

TEST_F(EscrituraCeldaTest, ARefusedOrFailedTargetKeepsTheSource) {
    empresa.turno(ana, kPrimer, manana);
    empresa.turno(bea, kPrimer, noche); // Bea's night runs into the 2nd until 06:00
    const int temprano = empresa.tipoTurno(QStringLiteral("TE"), {{300, 600}});
    empresa.turno(ana, kPrimer + 4, temprano);

    // Overlap with the day before: refused, the source is not emptied.
    Soltado s = soltar(0, recoger(0, ana, kPrimer + 4, QStringLiteral("TE"), true), bea, kPrimer + 1, {}, false);
    EXPECT_TRUE(s.destino.rechazado);
    EXPECT_TRUE(mostrado("anterior."));
    EXPECT_EQ(tipoDe(ana, kPrimer + 4), temprano);
    EXPECT_EQ(tipoDe(bea, kPrimer + 1), 0);

    // A target the writer cannot take (no such employee): the source stays.
    s = soltar(0, recoger(0, ana, kPrimer, QStringLiteral("M"), true), 9999, kPrimer, {}, false);
    // The day is free for that type, so only the unknown employee stops the write, and a move must
    // not empty its source unless the target is settled.
    EXPECT_FALSE(s.destino.escrito);
    EXPECT_FALSE(s.origenVaciado);
    EXPECT_EQ(tipoDe(ana, kPrimer), manana);

    // A dragged text that names no shift type any more is refused.
    Respuestas::instancia().limpiar();
    // The dragged text decides the type: Ana's cell still holds M, yet "QQ" is looked up and
    // refused.
    s = soltar(0, recoger(0, ana, kPrimer, QStringLiteral("QQ"), true), bea, kPrimer + 3, {}, false);
    EXPECT_TRUE(s.destino.rechazado);
    EXPECT_TRUE(mostrado("Está intentando teclear un Turno que no existe"));
    EXPECT_EQ(tipoDe(bea, kPrimer + 3), 0);
    EXPECT_EQ(tipoDe(ana, kPrimer), manana);
}

TEST_F(EscrituraCeldaTest, IncidenceDrops) {
    confirmarCelda(1, ana, kPrimer, QStringLiteral("2,5"));
    Soltado s = soltar(1, recoger(1, ana, kPrimer, QStringLiteral("2,5"), true), bea, kPrimer, {}, false);
    EXPECT_TRUE(s.destino.escrito);
    EXPECT_DOUBLE_EQ(valorDe(bea, kPrimer, 1), 2.5);
    EXPECT_DOUBLE_EQ(valorDe(ana, kPrimer, 1), 0);
    // The same text on the target: nothing written there, the source still emptied.
    confirmarCelda(1, ana, kPrimer, QStringLiteral("2,5"));
    s = soltar(1, recoger(1, ana, kPrimer, QStringLiteral("2,5"), true), bea, kPrimer, QStringLiteral("2,5"), false);
    // The target already shows the dragged text, so there is nothing to write, but the move still
    // has to finish by emptying Ana's cell.
    EXPECT_FALSE(s.destino.escrito);
    EXPECT_TRUE(s.origenVaciado);
    EXPECT_DOUBLE_EQ(valorDe(ana, kPrimer, 1), 0);
    // An empty cell deletes the target's value.
    s = soltar(1, recoger(1, ana, kPrimer + 3, QString(), false), bea, kPrimer, QStringLiteral("2,5"), false);
    EXPECT_TRUE(s.destino.escrito);
    EXPECT_EQ(s.destino.texto, QString());
    EXPECT_DOUBLE_EQ(valorDe(bea, kPrimer, 1), 0);
    // Not a number.
    s = soltar(1, recoger(1, ana, kPrimer + 3, QStringLiteral("x"), false), bea, kPrimer, {}, false);
    EXPECT_TRUE(s.destino.rechazado);
    // A bad dropped value has its own message, different from the one for a bad typed value.
    EXPECT_TRUE(mostrado("Valor no válido."));
}

} // namespace
