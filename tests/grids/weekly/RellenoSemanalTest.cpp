#include "FixtureSemanal.h"

namespace {

using Semanal::colDesde;
using Semanal::colHoras;

class RellenoSemanalTest : public FixtureSemanal {};

TEST_F(RellenoSemanalTest, RangesGoIntoTheirDayColumnsWithHoursAndTotals) {
    const Semanal::Datos d = semana(kPrimer, 1);
    const int f = d.filaDe(ana);
    ASSERT_GE(f, 0);
    // Monday: one range; Tuesday: two rows; Wednesday: past midnight.
    EXPECT_EQ(d.celda(f, colDesde(0)).texto, "07:00");
    EXPECT_EQ(d.celda(f, colDesde(0) + 1).texto, "15:00");
    EXPECT_EQ(d.celda(f, colHoras(0)).texto, "08:00");
    EXPECT_EQ(d.celda(f, colDesde(1)).texto, "10:00");
    EXPECT_EQ(d.celda(f + 1, colDesde(1)).texto, "17:00");
    EXPECT_EQ(d.celda(f + 1, colHoras(1)).texto, "04:00");
    EXPECT_TRUE(d.celda(f + 1, colDesde(0)).texto.isEmpty());
    EXPECT_EQ(d.celda(f, colDesde(2)).texto, "22:00");
    EXPECT_EQ(d.celda(f, colDesde(2) + 1).texto, "06:00");
    EXPECT_EQ(d.celda(f, colHoras(2)).texto, "08:00");
    const int t = filaTotal(d, ana);
    EXPECT_EQ(t, f + 2);
    EXPECT_EQ(d.celda(t, colHoras(0)).texto, "08:00");
    EXPECT_EQ(d.celda(t, colHoras(1)).texto, "08:00");
    EXPECT_EQ(d.celda(t, colHoras(2)).texto, "08:00");
    EXPECT_EQ(d.celda(t, colHoras(0)).color, Semanal::kGris);
    EXPECT_EQ(d.celda(t, Semanal::kColTotal).texto, "24:00");
    EXPECT_EQ(d.filas[std::size_t(t + 1)].tipo, Semanal::TipoFila::Separador);
    EXPECT_EQ(d.diaColumna(colHoras(2)), kPrimer + 2);
    EXPECT_EQ(d.diaColumna(4), kPrimer);
    EXPECT_EQ(d.diaColumna(28), kPrimer + 6);
    EXPECT_EQ(d.diaColumna(0), 0);
    EXPECT_EQ(d.diaColumna(Semanal::kColTotal), 0);
}

TEST_F(RellenoSemanalTest, WholeDayTypeReads2400AndAWeekOverNinetyNineHoursKeepsItsHours) {
    empresa.turno(cesa, kPrimer + 5, diaEntero);
    db->exec("UPDATE Empleados SET Cese = NULL");
    const Semanal::Datos d = semana(kPrimer + 7);
    const int f = d.filaDe(cesa);
    ASSERT_GE(f, 0);
    EXPECT_EQ(d.celda(f, colHoras(0)).texto, "24:00");
    const int t = filaTotal(d, cesa);
    EXPECT_EQ(d.celda(t, colHoras(4)).texto, "24:00");
    EXPECT_EQ(d.celda(t, Semanal::kColTotal).texto, "120:00");
}

TEST_F(RellenoSemanalTest, AnAbsenceShowsItsMarkAndAbbreviationAndAddsNoHours) {
    const Semanal::Datos d = semana();
    const int f = d.filaDe(bea);
    ASSERT_GE(f, 0);
    EXPECT_EQ(d.celda(f, colHoras(0)).texto, " ");
    EXPECT_TRUE(d.celda(f, colDesde(0)).texto.isEmpty());
    const int t = filaTotal(d, bea);
    EXPECT_EQ(d.celda(t, colHoras(0)).texto, glbTiposEspeciales[1].TipoDia);
    EXPECT_EQ(d.celda(t, Semanal::kColTotal).texto, "00:00");
}

TEST_F(RellenoSemanalTest, OnlyEmployeesActiveInTheWeekAndShowAllAddsThoseWithoutShifts) {
    // Cesa leaves on the Monday: still active; Ido left the day before; Entra
    // and Futuro join after the week.
    Semanal::Datos d = semana();
    EXPECT_EQ(nombres(d), (QStringList{"Ana", "Bea", "Cesa"}));
    const int t = filaTotal(d, cesa);
    EXPECT_EQ(d.celda(t, Semanal::kColTotal).texto, "00:00");
    EXPECT_EQ(d.filaAzul, filaTotal(d, bea) + 1);
    d = semana(kPrimer, 0, false);
    EXPECT_EQ(nombres(d), (QStringList{"Ana", "Bea"}));
    // No shift at all and show-all off: nothing but the headers.
    d = semana(kPrimer + 14, 0, false);
    EXPECT_EQ(d.numFilas(), 0);
    d = semana(kPrimer + 14, 0, true);
    EXPECT_EQ(d.filaAzul, -1);
    EXPECT_EQ(nombres(d), (QStringList{"Ana", "Bea"}));
}

TEST_F(RellenoSemanalTest, TheDepartmentFilterTakesTheNameAsAValue) {
    db->exec("UPDATE Empleados SET Dpto = 'Sa\"la''s' WHERE Apodo = 'Ana'");
    Utilidades::NuevaColEmpl();
    const Semanal::Datos d = semana(kPrimer, 0, true, QStringLiteral("Sa\"la's"));
    EXPECT_EQ(nombres(d), QStringList{"Ana"});
}

TEST_F(RellenoSemanalTest, ColourModes) {
    // 0: every other block pale yellow, the day totals grey.
    Semanal::Datos d = semana(kPrimer, 0);
    EXPECT_EQ(d.celda(d.filaDe(ana), colDesde(0)).color, Semanal::kAlterno);
    EXPECT_EQ(d.celda(d.filaDe(bea), colDesde(0)).color, 0);
    EXPECT_EQ(d.celda(filaTotal(d, ana), colHoras(0)).color, Semanal::kGris);
    // 1: the department worked in the range.
    db->exec("INSERT INTO Departamentos (Departamento, Color) VALUES ('Sala', 255), ('Blanco', 16777215)");
    const int turno = db->valor("SELECT IdTurno FROM Turnos WHERE Dia = 45293").toInt();
    Statement st = db->prepare("SELECT min(IdTramo) FROM Tramos WHERE IdTipoDia = ?");
    st.bindAll(partido);
    ASSERT_TRUE(st.step());
    const int tramo1 = st.getInt(0);
    db->prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, 'Sala')")
        .bindAll(turno, tramo1)
        .exec();
    d = semana(kPrimer, 1);
    EXPECT_EQ(d.celda(d.filaDe(ana), colDesde(1)).color, 255);
    EXPECT_EQ(d.celda(d.filaDe(ana), colHoras(1)).color, 255);
    EXPECT_EQ(d.celda(d.filaDe(ana) + 1, colDesde(1)).color, 0);
    // 2: the user colour of the day, in every row of the block, on a day
    // without shift too; the total keeps its grey.
    extra(bea, kPrimer + 3, {}, 0x123456);
    extra(ana, kPrimer, {}, 0x654321);
    d = semana(kPrimer, 2);
    EXPECT_EQ(d.celda(d.filaDe(bea), colDesde(3)).color, 0x123456);
    EXPECT_EQ(d.celda(filaTotal(d, bea), colHoras(3)).color, 0x123456);
    EXPECT_EQ(d.celda(d.filaDe(ana) + 2, colDesde(0)).color, 0x654321);
    EXPECT_EQ(d.celda(filaTotal(d, ana), colHoras(0)).color, Semanal::kGris);
    // 3: the shift type's colour; none for a type without one.
    d = semana(kPrimer, 3);
    EXPECT_EQ(d.celda(d.filaDe(ana), colDesde(0)).color, 0x00FF00);
    EXPECT_EQ(d.celda(d.filaDe(ana), colDesde(1)).color, 0);
}

TEST_F(RellenoSemanalTest, ACommentMarksTheDayTotalCell) {
    extra(cesa, kPrimer + 4, QStringLiteral("Revisión"), 0);
    const Semanal::Datos d = semana();
    EXPECT_TRUE(d.celda(filaTotal(d, cesa), colHoras(4)).comentario);
    EXPECT_FALSE(d.celda(filaTotal(d, cesa), colHoras(3)).comentario);
    EXPECT_EQ(d.comentario(cesa, kPrimer + 4), "Revisión");
}

} // namespace
