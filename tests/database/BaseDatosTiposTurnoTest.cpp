/*
 * Checks the small lookups on shift types, shifts, day comments and incidences. Most of them
 * answer from the company open as glbConexion, which the fixture fills through db_, and give an
 * empty value when nothing is found. The built-in absences and the incidence names come instead
 * from global tables in memory, which have to be loaded before they are used.
 */
#include "EmpresaPrueba.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "database/BaseDatosTiposTurno.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDia = 45292;

class BaseDatosTiposTurnoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer does not own the connection; it belongs with empresa_, which the fixture
        // keeps for the whole test.
        db_ = &empresa_.abrirComoConexion();
        ana_ = empresa_.empleado(QStringLiteral("Ana"));
    }
    // Makes a type with no ranges and with NULL name and colour, a state the lookups must cope
    // with. The abbreviation is bound as a value, so quotes and semicolons are stored as they
    // stand.
    int tipoTexto(const QString& abrev) {
        db_->prepare("INSERT INTO TiposDia (TipoDia, Nombre, Color) VALUES (?, NULL, NULL)")
            .bindAll(abrev)
            .exec();
        return int(db_->lastInsertId());
    }
    EmpresaPrueba empresa_;
    Database* db_ = nullptr;
    int ana_ = 0;
};

TEST_F(BaseDatosTiposTurnoTest, AbbreviationLookupIgnoresCaseAndTakesTextAsTyped) {
    const int m = empresa_.tipoTurno(QStringLiteral("MÑ"), {{420, 900}});
    const int comilla = tipoTexto(QStringLiteral("A'B"));
    const int punto = tipoTexto(QStringLiteral("X;Y"));
    // An empty abbreviation gives -1 and an unknown one 0, so callers can tell nothing typed from
    // nothing found.
    EXPECT_EQ(BaseDatos::BuscaIdTipoDia(QString()), -1);
    // Upper and lower case have to match beyond plain English letters. SQLite's own NOCASE folds
    // only ASCII, which would keep ñ and Ñ apart.
    EXPECT_EQ(BaseDatos::BuscaIdTipoDia(QStringLiteral("mñ")), m);
    EXPECT_EQ(BaseDatos::BuscaIdTipoDia(QStringLiteral("MN")), 0); // Ñ is not N
    EXPECT_EQ(BaseDatos::BuscaIdTipoDia(QStringLiteral("v")), 1);
    EXPECT_EQ(BaseDatos::BuscaIdTipoDia(QStringLiteral("A'B")), comilla);
    EXPECT_EQ(BaseDatos::BuscaIdTipoDia(QStringLiteral("X;Y")), punto);
    // Taken as an abbreviation like any other, this text matches no type. Pasted into the query
    // instead, it would change the condition and could return some row.
    EXPECT_EQ(BaseDatos::BuscaIdTipoDia(QStringLiteral("' OR 1=1 --")), 0);
    EXPECT_EQ(BaseDatos::BuscaIdTipoDia(QStringLiteral("ZZZ")), 0);
}

TEST_F(BaseDatosTiposTurnoTest, TypeFieldsGiveTheirEmptyValuesForNullsAndMissingIds) {
    const int t = tipoTexto(QStringLiteral("Q"));
    EXPECT_EQ(BaseDatos::BuscaStrTipoDia(t), QStringLiteral("Q"));
    // A NULL colour reads as 0 and a NULL name as an empty text, the same values the loop below
    // gets for ids that do not exist. These functions alone therefore cannot tell whether a type
    // exists.
    EXPECT_EQ(BaseDatos::BuscaColorTipoDia(t), 0);
    EXPECT_EQ(BaseDatos::BuscaNombreTipoDia(t), QString());
    EXPECT_EQ(BaseDatos::BuscaColorTipoDia(1), 4259584);
    EXPECT_EQ(BaseDatos::BuscaNombreTipoDia(2), QStringLiteral("Enfermedad"));
    for (int id : {0, -3, 999}) {
        EXPECT_EQ(BaseDatos::BuscaStrTipoDia(id), QString()) << id;
        EXPECT_EQ(BaseDatos::BuscaColorTipoDia(id), 0) << id;
        EXPECT_EQ(BaseDatos::BuscaNombreTipoDia(id), QString()) << id;
    }
}

TEST_F(BaseDatosTiposTurnoTest, DayLookupsFindTheShiftTheCommentAndTheDepartment) {
    const int partido = empresa_.tipoTurno(QStringLiteral("P2"), {{480, 780}, {960, 1200}});
    const int turno = empresa_.turno(ana_, kDia, partido);
    // The split type is the last one to have added ranges, so the highest IdTramo is one of its
    // own.
    const int segundoTramo =
        db_->valor("SELECT max(IdTramo) FROM Tramos").toInt();
    db_->prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)")
        .bindAll(turno, segundoTramo, QStringLiteral("Cocina"))
        .exec();
    // Two day rows: one with a note, and one for the next day that has an empty note and only a
    // colour.
    db_->prepare("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas, Color) VALUES (?, ?, ?, 0),"
                 " (?, ?, '', 255)")
        .bindAll(ana_, kDia, QStringLiteral("Cambio con Luis"), ana_, kDia + 1)
        .exec();

    EXPECT_EQ(BaseDatos::BuscaTipoDia(ana_, kDia), partido);
    EXPECT_EQ(BaseDatos::BuscaIdTurno(ana_, kDia), turno);
    // The next day has a row in DiaEmple but no shift, and a day row alone must not be taken for
    // one.
    EXPECT_EQ(BaseDatos::BuscaTipoDia(ana_, kDia + 1), 0);
    EXPECT_EQ(BaseDatos::BuscaIdTurno(ana_, kDia + 1), 0);
    EXPECT_EQ(BaseDatos::BuscarComentario(ana_, kDia), QStringLiteral("Cambio con Luis"));
    EXPECT_EQ(BaseDatos::BuscarComentario(ana_, kDia + 1), QString()); // colour only
    EXPECT_EQ(BaseDatos::BuscaDptoTrabajado(turno, segundoTramo), QStringLiteral("Cocina"));
    // The department belongs to a shift and a range together; the other range of the same shift
    // has none.
    EXPECT_EQ(BaseDatos::BuscaDptoTrabajado(turno, segundoTramo - 1), QString());
}

TEST_F(BaseDatosTiposTurnoTest, FirstAndLastDaysOfEmptyTablesAreDayZeroAndOnlyLogged) {
    // An empty table is not thrown as an error: the result is day 0 and the reason goes to
    // glbErrores, with 530 for the shifts and 531 for the day rows. Callers have to treat 0 as no
    // date.
    EXPECT_EQ(BaseDatos::PrimerTurno(), 0);
    EXPECT_EQ(glbErrores.ErrorNumber(), kvObjectError + 530);
    EXPECT_EQ(glbErrores.ErrorDescription(), QStringLiteral("No hay turnos en la tabla"));
    EXPECT_EQ(BaseDatos::UltimoDiaEmple(), 0);
    EXPECT_EQ(glbErrores.ErrorNumber(), kvObjectError + 531);

    // The later day is inserted first, so insertion order cannot give the right answer by chance.
    // Both shifts are absences, and they count for the first and last day like any other.
    empresa_.turno(ana_, kDia + 7, 1);
    empresa_.turno(ana_, kDia - 3, 2);
    db_->prepare("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) VALUES (?, ?, 'x')")
        .bindAll(ana_, kDia + 2)
        .exec();
    EXPECT_EQ(BaseDatos::PrimerTurno(), kDia - 3);
    EXPECT_EQ(BaseDatos::UltimoTurno(), kDia + 7);
    // With a single row the first and the last day are the same.
    EXPECT_EQ(BaseDatos::PrimerDiaEmple(), kDia + 2);
    EXPECT_EQ(BaseDatos::UltimoDiaEmple(), kDia + 2);
}

TEST_F(BaseDatosTiposTurnoTest, AbsenceTableKeepsItsColourWhenTheRowHasNone) {
    // A value that no row contains, so finding it after the reload shows that the colour in memory
    // was kept.
    glbTiposEspeciales[3].Color = 12345;
    db_->exec("UPDATE TiposDia SET Color = NULL, TipoDia = 'PE', Nombre = 'Permisos' WHERE IdTipoDia = 3");
    // Copies the built-in types from the table into memory. A NULL colour leaves the previous one
    // in place, while the abbreviation and the name are replaced by those of the row.
    BaseDatos::ActualizaVacios();
    EXPECT_EQ(glbTiposEspeciales[3].Color, 12345);
    EXPECT_EQ(glbTiposEspeciales[3].TipoDia, QStringLiteral("PE"));
    EXPECT_EQ(glbTiposEspeciales[3].Nombre, QStringLiteral("Permisos"));
    EXPECT_EQ(glbTiposEspeciales[1].Nombre, QStringLiteral("Vacaciones"));
    EXPECT_EQ(glbTiposEspeciales[4].Color, 4227327);
}

TEST_F(BaseDatosTiposTurnoTest, IncidenceNamesAndFieldTest) {
    // Fills glbColIncid, the collection the name lookup searches. An id that is not in it gives an
    // empty text, and the collection is cleared afterwards because it is global.
    Utilidades::NuevaColIncid();
    EXPECT_EQ(BaseDatos::BuscaNombreIncidencia(1), QStringLiteral("Hs Extra"));
    EXPECT_EQ(BaseDatos::BuscaNombreIncidencia(42), QString());
    glbColIncid.Clear();

    Statement s = db_->prepare("SELECT IdTipoDia, TipoDia FROM TiposDia");
    // The field is looked for among the columns of the query, ignoring case. Color exists in the
    // table but was not selected, so the answer is no.
    EXPECT_TRUE(BaseDatos::ExisteCampo(s, QStringLiteral("idtipodia")));
    EXPECT_FALSE(BaseDatos::ExisteCampo(s, QStringLiteral("Color")));
}

} // namespace
