#include "FixtureHorarios.h"
#include "grids/monthly/ColoresUsuario.h"
#include "grids/monthly/EliminarHorarios.h"
#include "grids/monthly/RellenoHorarios.h"

namespace {

using namespace Horario;

// Deletions and user colours over a block of employees and days.
class EliminarHorariosTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        glbModificado = false;
        glbCompactar = false;
        // Ana's 2nd: shift, comment, colour, two incidence types.
        empresa.turno(ana, kPrimer + 1, manana);
        extra(ana, kPrimer + 1, QStringLiteral("Cambio"), 0x0000FF, {{1, 2.5}, {2, 1}});
        // Bea's 2nd: shift and a blank-only comment; 3rd: colour alone.
        empresa.turno(bea, kPrimer + 1, partido);
        extra(bea, kPrimer + 1, QStringLiteral("   "), 0);
        extra(bea, kPrimer + 2, {}, 0x00FF00);
        // Outside the block: Cesa, and Ana after the 31 days.
        empresa.turno(cesa, kPrimer + 1, manana);
        extra(cesa, kPrimer + 1, QStringLiteral("fuera"), 0x0000FF, {{1, 1}});
        empresa.turno(ana, kUltimo + 1, manana);
        extra(ana, kUltimo + 1, QStringLiteral("fuera"), 0);
    }
    BloqueDatos bloque(int desde = kPrimer, int hasta = kUltimo) {
        BloqueDatos b;
        b.empleados = {ana, bea};
        b.desde = desde;
        b.hasta = hasta;
        return b;
    }
    QVariant campo(const char* columna, int emp, int dia) {
        Statement s = db->prepare(QStringLiteral("SELECT %1 FROM DiaEmple WHERE IdEmpleado = ? AND Dia = ?")
                                      .arg(QLatin1String(columna)));
        s.bindAll(emp, dia);
        return s.step() ? s.getValue(0) : QVariant(QStringLiteral("<sin fila>"));
    }
    // What lies outside the block is untouched.
    void fueraIntacto() {
        EXPECT_EQ(tipoDe(cesa, kPrimer + 1), manana);
        EXPECT_EQ(campo("Notas", cesa, kPrimer + 1).toString(), QStringLiteral("fuera"));
        EXPECT_DOUBLE_EQ(valorDe(cesa, kPrimer + 1, 1), 1);
        EXPECT_EQ(tipoDe(ana, kUltimo + 1), manana);
        EXPECT_EQ(campo("Notas", ana, kUltimo + 1).toString(), QStringLiteral("fuera"));
    }
};

TEST_F(EliminarHorariosTest, SelectionDeletesWhatTheModeShowsAndKeepsTheRest) {
    // Shift mode: the shifts go with their departments; comment, colour, values stay.
    db->exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) SELECT IdTurno, 1, 'Sala' FROM Turnos");
    Borrado r = eliminaSel(*db, bloque(kPrimer + 1, kPrimer + 1), 0, 2);
    EXPECT_TRUE(r.hecho && r.escrito && glbModificado);
    EXPECT_EQ(tipoDe(ana, kPrimer + 1), 0);
    EXPECT_EQ(tipoDe(bea, kPrimer + 1), 0);
    EXPECT_EQ(campo("Notas", ana, kPrimer + 1).toString(), QStringLiteral("Cambio"));
    EXPECT_EQ(campo("Color", ana, kPrimer + 1).toInt(), 0x0000FF);
    EXPECT_DOUBLE_EQ(valorDe(ana, kPrimer + 1, 1), 2.5);
    EXPECT_EQ(db->valor("SELECT count(*) FROM DtosTrabajados WHERE IdTurno NOT IN (SELECT IdTurno FROM Turnos)")
                  .toInt(),
              0);
    fueraIntacto();
    // Incidence mode: only that type's values.
    r = eliminaSel(*db, bloque(), 1, 62);
    EXPECT_TRUE(r.escrito);
    EXPECT_DOUBLE_EQ(valorDe(ana, kPrimer + 1, 1), 0);
    EXPECT_DOUBLE_EQ(valorDe(ana, kPrimer + 1, 2), 1);
    fueraIntacto();
    // Nothing left to delete: no change counted.
    glbModificado = false;
    r = eliminaSel(*db, bloque(), 1, 62);
    EXPECT_TRUE(r.hecho);
    EXPECT_FALSE(r.escrito || glbModificado);
    EXPECT_FALSE(glbCompactar);
}

TEST_F(EliminarHorariosTest, AboveThreeHundredCellsMarksForCompaction) {
    // Whether or not the block held anything.
    for (const bool lleno : {true, false})
        for (const auto& [celdas, marca] : {std::pair{300, false}, std::pair{301, true}}) {
            glbCompactar = false;
            if (lleno) empresa.turno(ana, kPrimer + 5, manana);
            eliminaSel(*db, bloque(), 0, celdas);
            EXPECT_EQ(glbCompactar, marca) << celdas << " " << lleno;
        }
}

TEST_F(EliminarHorariosTest, DeleteAllMarksForCompactionEvenWithNothingToDelete) {
    BorraTodo(*db, bloque());
    glbCompactar = false;
    const Borrado r = BorraTodo(*db, bloque());
    EXPECT_FALSE(r.escrito);
    EXPECT_TRUE(glbCompactar);
}

TEST_F(EliminarHorariosTest, DeleteAllClearsEverythingOfTheBlockOnly) {
    const Borrado r = BorraTodo(*db, bloque());
    EXPECT_TRUE(r.escrito && glbModificado && glbCompactar);
    EXPECT_EQ(db->valor("SELECT count(*) FROM Turnos WHERE Dia BETWEEN 45292 AND 45322 AND IdEmpleado <> "
                        + QByteArray::number(cesa)).toInt(),
              0);
    EXPECT_EQ(campo("Notas", ana, kPrimer + 1).toString(), QStringLiteral("<sin fila>"));
    EXPECT_EQ(campo("Color", bea, kPrimer + 2).toString(), QStringLiteral("<sin fila>"));
    EXPECT_EQ(db->valor("SELECT count(*) FROM Incidencias WHERE IdDiaEmple NOT IN (SELECT IdDiaEmple FROM DiaEmple)")
                  .toInt(),
              0);
    fueraIntacto();
    // No employees shown: nothing to do.
    glbModificado = false;
    EXPECT_FALSE(BorraTodo(*db, BloqueDatos{}).escrito);
    EXPECT_FALSE(glbModificado);
}

TEST_F(EliminarHorariosTest, CommentsGoBlankOnesIncludedTheRestOfTheDayStays) {
    const auto [r, quitados] = EliminarComents(*db, bloque());
    EXPECT_TRUE(r.escrito);
    EXPECT_EQ(quitados.size(), 2u);
    EXPECT_TRUE(campo("Notas", ana, kPrimer + 1).isNull());
    EXPECT_TRUE(campo("Notas", bea, kPrimer + 1).isNull());
    EXPECT_EQ(campo("Color", ana, kPrimer + 1).toInt(), 0x0000FF);
    EXPECT_DOUBLE_EQ(valorDe(ana, kPrimer + 1, 1), 2.5);
    EXPECT_EQ(tipoDe(ana, kPrimer + 1), manana);
    fueraIntacto();
}

TEST_F(EliminarHorariosTest, AFailedDeletionRollsBackAndSaysSo) {
    db->exec("CREATE TRIGGER falla BEFORE DELETE ON DiaEmple BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    const Borrado r = BorraTodo(*db, bloque());
    EXPECT_FALSE(r.hecho);
    EXPECT_FALSE(glbModificado);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("no se ha modificado nada")));
    // The shifts deleted before the failing statement are back.
    EXPECT_EQ(tipoDe(ana, kPrimer + 1), manana);
    EXPECT_EQ(tipoDe(bea, kPrimer + 1), partido);
}

TEST_F(EliminarHorariosTest, ColouringUpdatesOrCreatesRecordsAndAutomaticRemovesOnlyColourOnlyOnes) {
    Borrado r = ColoreaSel(*db, bloque(kPrimer + 1, kPrimer + 3), 0xFF0000, 6);
    EXPECT_TRUE(r.escrito && glbModificado);
    for (const int emp : {ana, bea})
        for (int d = 1; d <= 3; ++d) EXPECT_EQ(campo("Color", emp, kPrimer + d).toInt(), 0xFF0000) << emp << d;
    EXPECT_EQ(campo("Notas", ana, kPrimer + 1).toString(), QStringLiteral("Cambio")); // kept
    EXPECT_DOUBLE_EQ(valorDe(ana, kPrimer + 1, 1), 2.5);
    EXPECT_EQ(db->valor("SELECT count(*) FROM DiaEmple WHERE IdEmpleado IN (1, 2) AND Dia BETWEEN 45293 AND 45295")
                  .toInt(),
              6); // one record per day, none doubled
    EXPECT_EQ(campo("Color", cesa, kPrimer + 1).toInt(), 0x0000FF);
    // The same colour again writes nothing.
    glbModificado = false;
    EXPECT_FALSE(ColoreaSel(*db, bloque(kPrimer + 1, kPrimer + 3), 0xFF0000, 6).escrito);
    EXPECT_FALSE(glbModificado);

    r = ColorAutoSel(*db, bloque(), 62);
    EXPECT_TRUE(r.escrito);
    EXPECT_FALSE(glbCompactar); // 62 cells
    // A comment or a value keeps the record, colourless; a blank comment does not.
    EXPECT_TRUE(campo("Color", ana, kPrimer + 1).isNull());
    EXPECT_EQ(campo("Notas", ana, kPrimer + 1).toString(), QStringLiteral("Cambio"));
    EXPECT_EQ(campo("Color", bea, kPrimer + 1).toString(), QStringLiteral("<sin fila>"));
    EXPECT_EQ(campo("Color", bea, kPrimer + 3).toString(), QStringLiteral("<sin fila>"));
    EXPECT_EQ(campo("Color", cesa, kPrimer + 1).toInt(), 0x0000FF);
    EXPECT_EQ(tipoDe(ana, kPrimer + 1), manana);
}

TEST_F(EliminarHorariosTest, TheCurrentCellLeavesTheColouredBlock) {
    struct Caso {
        int fila2, dia2;
        Posicion p;
    } casos[] = {{2, 10, {2, 11}}, {2, 30, {3, 30}}, {4, 30, {4, 30}}};
    for (const Caso& c : casos) {
        const Posicion p = CeldaTrasColorear(c.fila2, c.dia2, 5, kDias);
        EXPECT_EQ(p.fila, c.p.fila);
        EXPECT_EQ(p.dia, c.p.dia);
    }
    EXPECT_TRUE(preguntaColorear(301).startsWith(QStringLiteral("Está intentando colorear 301 celdas.\r\n\r\n")));
}

} // namespace

namespace {

// More employees than one statement takes parameters (999 in the SQLCipher
// build): the block still reaches every one of them.
TEST_F(EliminarHorariosTest, ABlockOfThousandsOfEmployeesIsWholeInOneStatement) {
    db->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200)"
             " INSERT INTO Empleados (Apodo) SELECT 'E' || i FROM n");
    db->exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) SELECT IdEmpleado, 45300, 1 FROM Empleados");
    BloqueDatos b;
    Statement s = db->prepare("SELECT IdEmpleado FROM Empleados");
    while (s.step()) b.empleados.push_back(s.getInt(0));
    b.desde = b.hasta = 45300;
    ASSERT_GT(b.empleados.size(), 1200u);
    EXPECT_TRUE(ColoreaSel(*db, b, 0xFF, int(b.empleados.size())).escrito);
    EXPECT_EQ(db->valor("SELECT count(*) FROM DiaEmple WHERE Dia = 45300 AND Color = 255").toInt(),
              int(b.empleados.size()));
    EXPECT_TRUE(eliminaSel(*db, b, 0, int(b.empleados.size())).escrito);
    EXPECT_EQ(db->valor("SELECT count(*) FROM Turnos WHERE Dia = 45300").toInt(), 0);
}

} // namespace
