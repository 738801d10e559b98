/*
 * Checks the loading of a whole period at once: shifts with their type, ranges and departments,
 * and the day extras with comment, colour and incidences. Both loaders take the first and last
 * day, both included, and an optional employee filter, and then answer by employee and day from
 * memory, with a null pointer where there is nothing. The fixture stores ordinary rows next to
 * awkward ones so that each test can tell what must be left out.
 */
#include "EmpresaPrueba.h"
#include "database/CargaPeriodo.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLunes = 45292;

// Two employees over one week: a night shift, a split shift with the
// departments of both ranges (plus a stale row of another type's range), an
// absence, and a shift whose type was deleted.
class CargaPeriodoTest : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = &empresa_.abrirComoConexion();
        ana_ = empresa_.empleado(QStringLiteral("Ana"));
        luis_ = empresa_.empleado(QStringLiteral("Luis"));
        noche_ = empresa_.tipoTurno(QStringLiteral("N"), {{1320, 360}}, QStringLiteral("Noche"));
        // The afternoon range is stored before the morning one, so the loader has to sort by start
        // to give 600 before 1020.
        partido_ = empresa_.tipoTurno(QStringLiteral("PT"), {{1020, 1260}, {600, 840}},
                                      QStringLiteral("Partido"));
        const int borrado = empresa_.tipoTurno(QStringLiteral("X"), {{480, 900}});
        // Read right after creating type X, so the highest IdTramo is the range of that type. It
        // serves further down for a department row that does not fit its shift.
        const int otroTramo = db_->valor("SELECT max(IdTramo) FROM Tramos").toInt();

        empresa_.turno(ana_, kLunes, noche_);
        turnoPartido_ = empresa_.turno(ana_, kLunes + 1, partido_);
        empresa_.turno(ana_, kLunes + 2, 4);
        empresa_.turno(luis_, kLunes, borrado);
        empresa_.turno(luis_, kLunes + 1, partido_);
        empresa_.turno(luis_, kLunes + 9, noche_); // outside the week

        // The ids are fetched in order of start because the storing order is the opposite: the
        // first step gives the morning range and the second the afternoon one.
        Statement tramos =
            db_->prepare("SELECT IdTramo FROM Tramos WHERE IdTipoDia = ? ORDER BY Desde");
        tramos.bind(1, partido_);
        tramos.step();
        const int manana = tramos.getInt(0);
        tramos.step();
        const int tarde = tramos.getInt(0);
        Statement dto = db_->prepare(
            "INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)");
        dto.bindAll(turnoPartido_, manana, QStringLiteral("Sala")).exec();
        // A SQLite statement that has been run must be reset before new values can be bound to it.
        dto.reset();
        dto.bindAll(turnoPartido_, tarde, QStringLiteral("Cocina")).exec();
        dto.reset();
        // This row points to a range that is not part of the split type, as if the shift had once
        // been of another type. Its department must not show up in the loaded shift.
        dto.bindAll(turnoPartido_, otroTramo, QStringLiteral("Viejo")).exec();

        // Done last, since the type was needed to make its shift and its range. It leaves Luis
        // with a shift on Monday whose type no longer exists.
        db_->prepare("DELETE FROM TiposDia WHERE IdTipoDia = ?").bindAll(borrado).exec();
    }
    EmpresaPrueba empresa_;
    Database* db_ = nullptr;
    int ana_ = 0, luis_ = 0, noche_ = 0, partido_ = 0, turnoPartido_ = 0;
};

TEST_F(CargaPeriodoTest, ShiftsComeWithTypeRangesAndDepartmentsKeyedByEmployeeAndDay) {
    const TurnosPeriodo p = TurnosPeriodo::cargar(*db_, kLunes, kLunes + 6);
    // Three shifts of Ana and one of Luis. His Monday shift has lost its type and the one nine
    // days on lies outside the week.
    ASSERT_EQ(p.turnos().size(), 4u); // the shift of the deleted type is left out

    const TurnoCargado* noche = p.turno(ana_, kLunes);
    ASSERT_NE(noche, nullptr);
    EXPECT_EQ(noche->tipo->abrev, QStringLiteral("N"));
    EXPECT_EQ(noche->tipo->nombre, QStringLiteral("Noche"));
    ASSERT_EQ(noche->tipo->tramos.size(), 1u);
    EXPECT_EQ(noche->tipo->tramos[0].desde, 1320);
    EXPECT_EQ(noche->tipo->tramos[0].hasta, 360);
    // The night goes from 1320 to 360, past midnight, and that makes the type special; the split
    // shift ends the same day and is not.
    EXPECT_TRUE(noche->tipo->especial());
    EXPECT_TRUE(noche->departamentos.empty());

    const TurnoCargado* partido = p.turno(ana_, kLunes + 1);
    ASSERT_NE(partido, nullptr);
    EXPECT_EQ(partido->idTurno, turnoPartido_);
    ASSERT_EQ(partido->tipo->tramos.size(), 2u);
    EXPECT_EQ(partido->tipo->tramos[0].desde, 600); // in order of start
    EXPECT_EQ(partido->tipo->tramos[1].desde, 1020);
    EXPECT_FALSE(partido->tipo->especial());
    // Departments are asked for by position in the sorted ranges, so 0 is the morning and 1 the
    // afternoon. Position 2 does not exist and gives an empty text, which also shows that the
    // stale row added no third entry.
    EXPECT_EQ(partido->departamento(0), QStringLiteral("Sala"));
    EXPECT_EQ(partido->departamento(1), QStringLiteral("Cocina"));
    EXPECT_EQ(partido->departamento(2), QString());

    const TurnoCargado* libre = p.turno(ana_, kLunes + 2);
    ASSERT_NE(libre, nullptr);
    // An absence is loaded as a shift like the others, with a type but no ranges.
    EXPECT_TRUE(libre->tipo->esAusencia());
    EXPECT_TRUE(libre->tipo->tramos.empty());

    EXPECT_EQ(p.turno(luis_, kLunes), nullptr);
    EXPECT_EQ(p.turno(luis_, kLunes + 9), nullptr);
    ASSERT_NE(p.turno(luis_, kLunes + 1), nullptr);
    // Luis has the same type as Ana that day but no departments, as these belong to each shift and
    // not to the type.
    EXPECT_TRUE(p.turno(luis_, kLunes + 1)->departamentos.empty());
}

TEST_F(CargaPeriodoTest, OneEmployeeOrABackwardsPeriod) {
    const TurnosPeriodo soloLuis =
        TurnosPeriodo::cargar(*db_, kLunes + 30, kLunes, FiltroEmpleados::uno(luis_));
    // The bounds come reversed and are put in order, unlike a loader that would find nothing. The
    // longer period now takes in the shift nine days on, and the one with the deleted type is
    // still left out, which makes two.
    ASSERT_EQ(soloLuis.turnos().size(), 2u);
    EXPECT_NE(soloLuis.turno(luis_, kLunes + 9), nullptr);
    EXPECT_EQ(soloLuis.turno(ana_, kLunes), nullptr);

    // A set too large for the query is picked in memory, with the same answer.
    FiltroEmpleados muchos;
    // The 500 ids match nobody and Ana comes last, 501 in all, so stopping short of the end of the
    // list would lose her. Her departments must come along on this path too.
    for (int i = 0; i < 500; ++i) muchos.ids.push_back(10000 + i);
    muchos.ids.push_back(ana_);
    const TurnosPeriodo soloAna = TurnosPeriodo::cargar(*db_, kLunes, kLunes + 30, muchos);
    EXPECT_EQ(soloAna.turnos().size(), 3u);
    EXPECT_EQ(soloAna.turno(ana_, kLunes + 1)->departamento(1), QStringLiteral("Cocina"));
}

TEST_F(CargaPeriodoTest, AReaderOfTypesAloneLeavesTheDepartments) {
    // The types are loaded once and shared as read-only, so several periods can use the same
    // catalogue without reading it again.
    const auto catalogo = std::make_shared<const CatalogoTipos>(CatalogoTipos::cargar(*db_));
    const TurnosPeriodo p = TurnosPeriodo::cargar(*db_, catalogo, kLunes, kLunes + 6, FiltroEmpleados::todos(),
                                                  TurnosPeriodo::Departamentos::Omitir);
    ASSERT_EQ(p.turnos().size(), 4u);
    const TurnoCargado* partido = p.turno(ana_, kLunes + 1);
    ASSERT_NE(partido, nullptr);
    EXPECT_EQ(partido->tipo->abrev, TurnosPeriodo::cargar(*db_, kLunes, kLunes + 6).turno(ana_, kLunes + 1)->tipo->abrev);
    // This shift does have department rows, so the empty list shows that they were not loaded. The
    // type and its abbreviation are the same as in a full load.
    EXPECT_TRUE(partido->departamentos.empty());
}

TEST_F(CargaPeriodoTest, DayExtrasCarryCommentColourAndIncidenceValues) {
    db_->exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre, Uds) VALUES (2, 'Dietas', 'EUR')");
    // The numbered parameters are reused: ?1 is Ana, ?2 the Monday and ?3 Luis, in the order of
    // bindAll. Row 2 has only a colour, row 3 neither note nor colour, and row 4 falls twenty days
    // later.
    db_->prepare("INSERT INTO DiaEmple (IdDiaEmple, IdEmpleado, Dia, Notas, Color) VALUES"
                 " (1, ?1, ?2, 'Formación', 0), (2, ?1, ?2 + 1, NULL, 255),"
                 " (3, ?3, ?2, NULL, NULL), (4, ?3, ?2 + 20, 'fuera', 0)")
        .bindAll(ana_, kLunes, luis_)
        .exec();
    // The incidences hang from the day row and not from the employee. Row 3 therefore has to be
    // loaded in spite of its NULL note and colour, or the value of Luis would be lost.
    db_->exec("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES"
              " (1, 1, 2.5), (1, 2, 12), (3, 1, 1)");

    const ExtrasPeriodo e = ExtrasPeriodo::cargar(*db_, kLunes, kLunes + 6);
    EXPECT_EQ(e.extras().size(), 3u);
    const ExtraDia* a = e.extra(ana_, kLunes);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->notas, QStringLiteral("Formación"));
    EXPECT_DOUBLE_EQ(a->incidencia(1), 2.5);
    EXPECT_DOUBLE_EQ(a->incidencia(2), 12.0);
    // An incidence with no value that day reads as 0, so callers need not check whether it exists.
    EXPECT_DOUBLE_EQ(a->incidencia(3), 0.0);
    ASSERT_NE(e.extra(ana_, kLunes + 1), nullptr);
    EXPECT_EQ(e.extra(ana_, kLunes + 1)->color, 255);
    EXPECT_TRUE(e.extra(ana_, kLunes + 1)->notas.isEmpty());
    EXPECT_DOUBLE_EQ(e.extra(luis_, kLunes)->incidencia(1), 1.0);
    EXPECT_EQ(e.extra(luis_, kLunes + 20), nullptr);

    const ExtrasPeriodo soloLuis =
        ExtrasPeriodo::cargar(*db_, kLunes, kLunes + 30, FiltroEmpleados::uno(luis_));
    // The wider period brings in row 4, which the week left out, and the filter drops both rows of
    // Ana.
    EXPECT_EQ(soloLuis.extras().size(), 2u);
    EXPECT_EQ(soloLuis.extra(ana_, kLunes), nullptr);
}

} // namespace
