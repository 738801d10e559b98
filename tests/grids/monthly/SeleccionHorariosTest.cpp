/*
 * Copies blocks of the monthly grid into a BufferSeleccion, pastes them with PegarSel and checks
 * what reaches the database. The tests store shifts or incidences, read them into a Datos with
 * llenar, copy a block from that snapshot and paste it, then look at the result code, the
 * messages, the global flags and the stored rows. Together they fix an order inside PegarSel: the
 * mark for compaction, the fit test, the flag of a change, then the overlap with the neighbouring
 * days. Blocks are written as first row, last row, first day, last day, with day 0 being 1 January
 * 2024.
 */
#include "FixtureHorarios.h"
#include "grids/monthly/SeleccionHorarios.h"

namespace {

using namespace Horario;

// PegarSel reports through globals that outlive a single test, so both flags are cleared before
// each one; a test that needs to know which paste set a flag clears it again itself.
class SeleccionHorariosTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        // Minutes from midnight: 300 is 05:00 and 720 is 12:00. The early start matters because it
        // falls before the 06:00 end of a night shift from the previous day.
        temprano = empresa.tipoTurno(QStringLiteral("E"), {{300, 720}}, QStringLiteral("Temprano"));
        glbModificado = false;
        glbCompactar = false;
    }
    // The Datos is a snapshot: rows written afterwards are not in it, so tests store their data
    // first and call this last, or call it again.
    Datos llenar(int modo = 0) {
        Parametros p;
        p.primerDia = kPrimer;
        p.modo = modo;
        return rellenar(*db, p);
    }
    // Gives one entry per stretch of the shift that has a department, in stretch order, so a split
    // shift can give the same name twice. The list is empty both for a day without a shift and for
    // a shift without departments.
    QStringList dptosDe(int emp, int dia) {
        Statement s = db->prepare("SELECT Departamento FROM DtosTrabajados JOIN Turnos USING (IdTurno)"
                                  " WHERE IdEmpleado = ? AND Dia = ? ORDER BY IdTramo");
        s.bindAll(emp, dia);
        QStringList l;
        while (s.step()) l << s.getText(0);
        return l;
    }
    int cuenta(const char* sql) { return db->valor(sql).toInt(); }
    int temprano = 0;
};

TEST_F(SeleccionHorariosTest, PastesShiftsOnOtherEmployeesAndDaysWithTheirDepartments) {
    // Ana: M (worked in "Bar d'Oro"), then the split shift, then nothing.
    const int idM = empresa.turno(ana, kPrimer, manana);
    empresa.turno(ana, kPrimer + 1, partido);
    db->prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento)"
                " SELECT ?, IdTramo, ? FROM Tramos WHERE IdTipoDia = ?")
        .bindAll(idM, QStringLiteral("Bar d'Oro"), manana)
        .exec();
    for (const bool copiarDptos : {true, false}) {
        SCOPED_TRACE(copiarDptos);
        // With the option on, the copied shift's departments travel with it; with it off, each
        // stretch takes the department of the employee pasted on. Ana's split shift has no
        // department rows, so Bea's copy has none in the first round and "Cocina" twice in the
        // second.
        glbOpciones.CopyDptos = copiarDptos;
        // Bea and Entra (no department) already have shifts where the block goes.
        empresa.turno(bea, kPrimer + 20, partido);
        empresa.turno(entra, kPrimer + 22, manana);
        const Datos d = llenar();
        const BufferSeleccion b = BufferSeleccion::copiar(*db, d, {0, 0, 0, 2}, 0);
        ASSERT_EQ(b.celdas(), 3);
        EXPECT_EQ(b.texto(0, 0), QStringLiteral("M"));
        EXPECT_EQ(b.tipo(0, 1), partido);
        EXPECT_EQ(b.tipo(0, 2), 0);
        for (const int fila : {d.fila(bea), d.fila(entra)}) {
            const Pegado p = PegarSel(*db, d, fila, 20, b, 0);
            EXPECT_EQ(p.resultado, ResultadoPegado::Pegado);
            EXPECT_TRUE(p.escrito);
        }
        for (const int emp : {bea, entra}) {
            EXPECT_EQ(tipoDe(emp, kPrimer + 20), manana);
            EXPECT_EQ(tipoDe(emp, kPrimer + 21), partido);
            EXPECT_EQ(tipoDe(emp, kPrimer + 22), 0); // the empty copied cell cleared the day
        }
        if (copiarDptos) {
            EXPECT_EQ(dptosDe(bea, kPrimer + 20), QStringList{"Bar d'Oro"});
            EXPECT_EQ(dptosDe(bea, kPrimer + 21), QStringList{});
        } else {
            EXPECT_EQ(dptosDe(bea, kPrimer + 20), QStringList{"Cocina"});
            EXPECT_EQ(dptosDe(bea, kPrimer + 21), (QStringList{"Cocina", "Cocina"}));
            EXPECT_EQ(dptosDe(entra, kPrimer + 21), QStringList{});
        }
        // No department row is left behind by a replaced shift.
        EXPECT_EQ(cuenta("SELECT count(*) FROM DtosTrabajados WHERE IdTurno NOT IN (SELECT IdTurno FROM Turnos)"),
                  0);
        EXPECT_TRUE(glbModificado);
        EXPECT_FALSE(glbCompactar);
        // The subquery finds department rows through their shifts, so this has to run before the
        // shifts are deleted. Both deletions leave only Ana's block for the next round.
        db->exec("DELETE FROM DtosTrabajados WHERE IdTurno IN (SELECT IdTurno FROM Turnos WHERE Dia >= 45292 + 20)");
        db->exec("DELETE FROM Turnos WHERE Dia >= 45292 + 20");
    }
}

TEST_F(SeleccionHorariosTest, RefusesWhatDoesNotFitOrIsEmptyWithoutWriting) {
    empresa.turno(ana, kPrimer, manana);
    const Datos d = llenar();
    const BufferSeleccion tres = BufferSeleccion::copiar(*db, d, {0, 0, 0, 2}, 0);
    const BufferSeleccion dosFilas = BufferSeleccion::copiar(*db, d, {0, 1, 0, 0}, 0);
    // The buffer is held by pointer so that null can stand for one that was never filled.
    struct Caso {
        const BufferSeleccion* b;
        int fila, dia, modo;
        ResultadoPegado r;
    } casos[] = {
        {&tres, 1, 28, 0, ResultadoPegado::Pegado},            // days 29-31: fits
        {&tres, 1, 29, 0, ResultadoPegado::NoCabe},            // would run past the 31st
        {&dosFilas, d.numFilas() - 1, 0, 0, ResultadoPegado::NoCabe}, // below the last row
        {nullptr, 0, 0, 0, ResultadoPegado::Vacio},            // nothing copied
        {&tres, 0, 5, 1, ResultadoPegado::Vacio},              // copied in another mode
    };
    const BufferSeleccion vacio;
    for (const Caso& c : casos) {
        Respuestas::instancia().limpiar();
        const Pegado p = PegarSel(*db, d, c.fila, c.dia, c.b ? *c.b : vacio, c.modo);
        EXPECT_EQ(p.resultado, c.r);
        if (c.r == ResultadoPegado::Pegado) continue;
        // A refusal shows exactly one message, and only the one for a block that does not fit
        // carries a help context.
        EXPECT_EQ(Respuestas::instancia().mostrados().size(), 1);
        EXPECT_EQ(Respuestas::instancia().mostrados()[0].contextoAyuda,
                  c.r == ResultadoPegado::NoCabe ? 1085 : 0);
    }
    EXPECT_EQ(tipoDe(bea, kPrimer + 28), manana);
    // Ana's own shift and the one pasted on Bea's 29th: the two empty cells of the block add no
    // rows.
    EXPECT_EQ(cuenta("SELECT count(*) FROM Turnos"), 2);
}

TEST_F(SeleccionHorariosTest, RefusesAShiftOverlappingTheDayBeforeOrAfterTheBlock) {
    empresa.turno(ana, kPrimer, temprano);      // 05:00-12:00
    empresa.turno(ana, kPrimer + 1, noche);     // 22:00-06:00
    empresa.turno(ana, kPrimer + 2, 1);         // an absence
    empresa.turno(bea, kPrimer + 9, noche);     // the day before a pasted 05:00 start
    empresa.turno(cesa, kPrimer + 12, temprano); // the day after a pasted night
    const Datos d = llenar();
    const BufferSeleccion e = BufferSeleccion::copiar(*db, d, {0, 0, 0, 0}, 0);
    const BufferSeleccion n = BufferSeleccion::copiar(*db, d, {0, 0, 1, 1}, 0);
    const BufferSeleccion ausencia = BufferSeleccion::copiar(*db, d, {0, 0, 2, 2}, 0);
    struct Caso {
        const BufferSeleccion* b;
        int emp, dia;
        QString mensaje; // empty: pasted
    } casos[] = {
        {&e, bea, 10, "Hay un solape de horarios respecto al día anterior al 11/1/24 en el empleado Bea."},
        {&n, cesa, 11, "Hay un solape de horarios respecto al día posterior al 12/1/24 en el empleado Cesa."},
        {&ausencia, bea, 10, {}}, // absences are never tested
        {&e, cesa, 11, {}},        // 05:00 after no shift
    };
    // Day index 10 is the 11th, as in the message. Bea's night from the 10th ends there at 06:00,
    // an hour after the pasted 05:00 start; the second case meets the same hour from the other
    // side.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        Respuestas::instancia().limpiar();
        glbModificado = false;
        const Pegado p = PegarSel(*db, d, d.fila(c.emp), c.dia, *c.b, 0);
        if (c.mensaje.isEmpty()) {
            EXPECT_EQ(p.resultado, ResultadoPegado::Pegado);
            continue;
        }
        EXPECT_EQ(p.resultado, ResultadoPegado::Solape);
        EXPECT_TRUE(glbModificado); // set before the edge tests
        ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
        EXPECT_TRUE(Respuestas::instancia().mostrados()[0].texto.startsWith(c.mensaje + "\r\nNo ha sido posible"))
            << Respuestas::instancia().mostrados()[0].texto.toStdString();
        EXPECT_EQ(tipoDe(c.emp, kPrimer + c.dia), 0);
    }
}

TEST_F(SeleccionHorariosTest, IncidenceModeStoresNumbersOnlyAndLeavesTheRest) {
    extra(ana, kPrimer, {}, 0, {{1, 2.5}, {2, 7}});
    extra(ana, kPrimer + 1, QStringLiteral("nota"), 0, {{1, 3}});
    extra(bea, kPrimer + 1, {}, 0, {{1, 9}, {2, 4}}); // 9 is replaced by Ana's empty cell
    empresa.turno(bea, kPrimer, manana);
    Datos d = llenar(1);
    // The texts are changed in the snapshot alone, and the buffer takes them from there. "-1" and
    // "1.000" are not accepted as numbers and paste like empty cells, while "0,5" with its decimal
    // comma is stored as 0.5.
    d.celda(0, 2).texto = QStringLiteral("-1");
    d.celda(0, 3).texto = QStringLiteral("1.000");
    d.celda(0, 4).texto = QStringLiteral("abc");
    d.celda(0, 5).texto = QStringLiteral("0,5");
    BufferSeleccion b = BufferSeleccion::copiar(*db, d, {0, 0, 0, 5}, 1);
    EXPECT_FALSE(b.deTurnos());
    // Ana's 2,5 and 3 land on Bea from day 0; her empty day 2 clears whatever was there.
    extra(bea, kPrimer + 2, {}, 0, {{1, 8}});
    // A fresh snapshot for the target, since the first one holds the altered texts and lacks Bea's
    // 8.
    const Datos destino = llenar(1);
    // Bea's row from day 0: values 2,5 / 3 / - / - / - / 0,5.
    const Pegado p = PegarSel(*db, destino, destino.fila(bea), 0, b, 1);
    ASSERT_EQ(p.resultado, ResultadoPegado::Pegado);
    EXPECT_DOUBLE_EQ(valorDe(bea, kPrimer, 1), 2.5);
    EXPECT_DOUBLE_EQ(valorDe(bea, kPrimer + 1, 1), 3);
    EXPECT_DOUBLE_EQ(valorDe(bea, kPrimer + 2, 1), 0);
    EXPECT_DOUBLE_EQ(valorDe(bea, kPrimer + 3, 1), 0);
    EXPECT_DOUBLE_EQ(valorDe(bea, kPrimer + 5, 1), 0.5);
    EXPECT_DOUBLE_EQ(valorDe(bea, kPrimer + 1, 2), 4); // another type stays
    EXPECT_EQ(tipoDe(bea, kPrimer), manana);          // and the shifts
    // The day emptied of its only value has no record left.
    EXPECT_EQ(cuenta("SELECT count(*) FROM DiaEmple WHERE Dia = 45294"), 0);
}

TEST_F(SeleccionHorariosTest, AFailureMidwayLeavesTheFileAsItWasAndSaysSo) {
    for (int i = 0; i < 5; ++i) empresa.turno(ana, kPrimer + i, manana);
    for (int i = 0; i < 5; ++i) empresa.turno(bea, kPrimer + 10 + i, partido);
    // The block covers day indexes 10 to 14, so index 13 fails with others still to come. The
    // trigger is created after Bea's shifts because her own insert on that day would fire it too.
    db->exec("CREATE TRIGGER falla BEFORE INSERT ON Turnos WHEN NEW.Dia = 45292 + 13"
             " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    const Datos d = llenar();
    const BufferSeleccion b = BufferSeleccion::copiar(*db, d, {0, 0, 0, 4}, 0);
    const int antes = cuenta("SELECT count(*) FROM Turnos");
    const Pegado p = PegarSel(*db, d, d.fila(bea), 10, b, 0);
    EXPECT_EQ(p.resultado, ResultadoPegado::Fallo);
    EXPECT_FALSE(p.escrito);
    EXPECT_FALSE(glbModificado);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("al pegar la selección")));
    EXPECT_EQ(cuenta("SELECT count(*) FROM Turnos"), antes);
    // The count alone would not notice a shift replaced by another, so each day's type is checked
    // as well.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tipoDe(bea, kPrimer + 10 + i), partido);
}

TEST_F(SeleccionHorariosTest, MoreThan300CellsMarkTheFileForCompactionEvenWhenRefused) {
    for (int i = 0; i < 6; ++i) empresa.empleado(QStringLiteral("Z%1").arg(i));
    Utilidades::NuevaColEmpl();
    empresa.turno(ana, kPrimer, manana);
    const Datos d = llenar();
    ASSERT_GE(d.numFilas(), 10);
    // Ten rows by 30 days are 300 cells, which is not yet above the limit; 31 days make 310.
    for (const auto& [dias, compacta] : {std::pair{30, false}, std::pair{31, true}}) {
        glbCompactar = false;
        const BufferSeleccion b = BufferSeleccion::copiar(*db, d, {0, 9, 0, dias - 1}, 0);
        EXPECT_EQ(PegarSel(*db, d, 0, 0, b, 0).resultado, ResultadoPegado::Pegado);
        EXPECT_EQ(glbCompactar, compacta) << b.celdas();
    }
    // The mark comes before the fit test: a refused big block sets it, a small one does not.
    for (const auto& [dias, compacta] : {std::pair{30, false}, std::pair{31, true}}) {
        glbCompactar = false;
        glbModificado = false;
        const BufferSeleccion b = BufferSeleccion::copiar(*db, d, {0, 9, 0, dias - 1}, 0);
        // Nine rows remain from here down, one fewer than the block has.
        EXPECT_EQ(PegarSel(*db, d, d.numFilas() - 9, 0, b, 0).resultado, ResultadoPegado::NoCabe);
        EXPECT_EQ(glbCompactar, compacta) << b.celdas();
        EXPECT_FALSE(glbModificado); // refused before the flag of a change
    }
}

} // namespace
