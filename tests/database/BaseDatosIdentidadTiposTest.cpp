/*
 * Checks how shift types are recognised by the set of hour ranges they cover, and how missing
 * types are created. Ranges become a sorted text key, the key is looked up among the stored types,
 * and a type with its ranges is inserted when nothing matches. Every test gets a new company from
 * the fixture, opened as the global glbConexion that the functions taking no connection work on.
 * The h helper gives minutes since midnight, so h(8) is 480.
 */
#include "database/BaseDatosIdentidadTipos.h"
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "database/BaseDatosTiposTurno.h"
#include "platform/Mensajes.h"

#include <gtest/gtest.h>

namespace {

using namespace BaseDatos;

class IdentidadTiposTest : public ::testing::Test {
protected:
    // Must run before any lookup or insert, because the functions under test take no company
    // argument and read whatever glbConexion has open.
    void SetUp() override { empresa.abrirComoConexion(); }
    int cuenta(const char* sql) { return glbConexion.valor(sql).toInt(); }
    EmpresaPrueba empresa;
};

TEST_F(IdentidadTiposTest, RangeTextsReadAndWriteAsTheyAreStored) {
    EXPECT_EQ(TextoTramo({h(8), h(14)}), QStringLiteral("08:0014:00"));
    // An end of 24:00 has no text of its own: it is written as 00:00, the same as an end stored as
    // 0. Reading is the mirror of this, since "20:0024:00" comes back with an end of 0 and not
    // 1440.
    EXPECT_EQ(TextoTramo({h(20), h(24)}), QStringLiteral("20:0000:00"));
    EXPECT_EQ(TramoDeTexto(u"20:0024:00"), (TramoHora{h(20), 0}));
    EXPECT_EQ(TramoDeTexto(u"08:3014:15"), (TramoHora{h(8, 30), h(14, 15)}));
    // Each text breaks one rule: nothing at all, nine characters where ten are needed, hour 25,
    // minute 60, and the right length with the colon of the first time missing. A bad text gives
    // an empty result, not a range of zeros that could pass for a real one.
    for (const char16_t* malo : {u"", u"08:0014:0", u"25:0001:00", u"08:6009:00", u"0800-14:00"})
        EXPECT_FALSE(TramoDeTexto(malo)) << QString::fromUtf16(malo).toStdString();
    // The key sorts the ranges by start before joining them, which is what makes two drawings of
    // the same shift compare equal.
    EXPECT_EQ(ClaveTramos({{h(16), h(20)}, {h(8), h(14)}}), QStringLiteral("08:0014:0016:0020:00"));
}

TEST_F(IdentidadTiposTest, TypeIsFoundByItsSetOfRangesWhateverTheOrder) {
    const int partido = empresa.tipoTurno(QStringLiteral("A"), {{h(8), h(14)}, {h(16), h(20)}});
    // Ranges stored out of order are still the same set.
    const int alReves = empresa.tipoTurno(QStringLiteral("B"), {{h(18), h(22)}, {h(6), h(10)}});
    // Asked in order, in reverse and as texts, the ranges lead to one key, 08:0014:0016:0020:00,
    // and so to one type. The stored side needs the same sorting, as the type saved with 18:00
    // before 06:00 shows.
    EXPECT_EQ(TramosEncontrados({{h(8), h(14)}, {h(16), h(20)}}), partido);
    EXPECT_EQ(TramosEncontrados({{h(16), h(20)}, {h(8), h(14)}}), partido);
    EXPECT_EQ(TramosEncontrados(TramosDeTextos({"16:0020:00", "08:0014:00"})), partido);
    EXPECT_EQ(TramosEncontrados({{h(6), h(10)}, {h(18), h(22)}}), alReves);
    // A subset or a different set is another type.
    EXPECT_EQ(TramosEncontrados({{h(8), h(14)}}), 0);
    // Containing all the ranges of a stored type is not enough either; one range more makes
    // another key. An empty set is answered with 0, the value for not found.
    EXPECT_EQ(TramosEncontrados({{h(8), h(14)}, {h(16), h(20)}, {h(21), h(22)}}), 0);
    EXPECT_EQ(TramosEncontrados({}), 0);
}

TEST_F(IdentidadTiposTest, MidnightEndMatchesA2400Drawing) {
    // Stored with an end of 0, while the searches below ask for 24:00. Both ends have to be
    // reduced to the same value before the keys are compared, or the drawn shift would look like a
    // new type.
    const int tarde = empresa.tipoTurno(QStringLiteral("T"), {{h(20), 0}});
    EXPECT_EQ(TramosEncontrados({{h(20), h(24)}}), tarde);
    EXPECT_EQ(TramosEncontrados(TramosDeTextos({"20:0024:00"})), tarde);
}

TEST_F(IdentidadTiposTest, OlderOfTwoEqualTypesWins) {
    const int viejo = empresa.tipoTurno(QStringLiteral("A"), {{h(8), h(15)}});
    empresa.tipoTurno(QStringLiteral("B"), {{h(8), h(15)}});
    EXPECT_EQ(TramosEncontrados({{h(8), h(15)}}), viejo);
    const TablaTipos tabla = ArrayDesdeRecordset();
    // The table keeps both types although their keys are equal. The choice is made by the search,
    // which stops at the first match, so the older type has to come first in the table.
    ASSERT_EQ(tabla.size(), 2u);
    EXPECT_EQ(tabla[0].idTipoDia, viejo);
    EXPECT_EQ(tabla[0].clave, QStringLiteral("08:0015:00"));
}

TEST_F(IdentidadTiposTest, NoRangesMeansNoTypeIsFound) {
    // A new company already has its built-in absence types, but they have no ranges and so never
    // enter the table.
    EXPECT_TRUE(ArrayDesdeRecordset().empty());
    EXPECT_EQ(TramosEncontrados({{h(8), h(15)}}), 0);
}

TEST_F(IdentidadTiposTest, SearchInACallersTable) {
    // Types 6 and 7 share a key on purpose: the search goes by table order and must return 6.
    // Nothing is read from the company here.
    const TablaTipos tabla = {{5, QStringLiteral("08:0015:00")},
                              {6, QStringLiteral("22:0006:00")},
                              {7, QStringLiteral("22:0006:00")}};
    EXPECT_EQ(TramosEncontradosEnArray({{h(22), h(6)}}, tabla), 6);
    EXPECT_EQ(TramosEncontradosEnArray({{h(9), h(15)}}, tabla), 0);
    // An empty table is an error for this function, unlike a range set that is merely not found,
    // which gives 0. Callers have to check for an empty table first or be ready for the KvError.
    EXPECT_THROW(TramosEncontradosEnArray({{h(8), h(15)}}, {}), KvError);
}

TEST_F(IdentidadTiposTest, NewTypeHasANullNameAndIsToldToTheUser) {
    const int id = InsertarTipoDia(true);
    // Ids 1 to 4 belong to the built-in absences, so a created type has to come after them.
    EXPECT_GT(id, 4);
    EXPECT_EQ(glbConexion.valor("SELECT max(IdTipoDia) FROM TiposDia").toInt(), id);
    EXPECT_EQ(
        cuenta(
            "SELECT count(*) FROM TiposDia WHERE Nombre IS NULL AND TipoDia = 'A' AND Color = 0"),
        1);
    // Respuestas records the messages that would have been shown, so text, style and help context
    // can be checked without a window.
    const auto& m = Respuestas::instancia().mostrados();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].texto, QStringLiteral("Asignado un nuevo Tipo de Turno A"));
    EXPECT_EQ(m[0].estilo, Msg::Information | Msg::HelpButton);
    EXPECT_EQ(m[0].contextoAyuda, 1079);

    // With false no message is shown, which is why the count at the end is still 1. The quotes and
    // the semicolon must reach the table exactly as given.
    const int conNombre =
        InsertarTipoDia(false, QStringLiteral("N'1"), QStringLiteral("Noche; 'larga'"));
    Statement s = glbConexion.prepare("SELECT TipoDia, Nombre FROM TiposDia WHERE IdTipoDia = ?");
    ASSERT_TRUE(s.bind(1, conNombre).step());
    EXPECT_EQ(s.getText(0), QStringLiteral("N'1"));
    EXPECT_EQ(s.getText(1), QStringLiteral("Noche; 'larga'"));
    EXPECT_EQ(Respuestas::instancia().mostrados().size(), 1);
}

TEST_F(IdentidadTiposTest, RangesAreStoredSortedWithMidnightAsZeroAndAllOrNothing) {
    const int id = InsertarTipoDia(false, QStringLiteral("X"));
    // Given in the wrong order and with a 24:00 end. The rows come out as 480-720 and then 1200-0,
    // so both the sorting and the change of 1440 to 0 happen before the insert.
    InsertarTramo(glbConexion, {{h(20), h(24)}, {h(8), h(12)}}, id);
    EXPECT_EQ(glbConexion
                  .valor("SELECT group_concat(Desde || '-' || Hasta, ',') FROM "
                         "(SELECT Desde, Hasta FROM Tramos ORDER BY IdTramo)")
                  .toString(),
              QStringLiteral("480-720,1200-0"));

    // The trigger rejects a range starting at 900, that is 15:00. In the call below 08:00 goes in
    // first and 15:00 fails, so the first row has to be undone for the count to stay at the two
    // ranges of type X.
    glbConexion.exec("CREATE TRIGGER falla BEFORE INSERT ON Tramos WHEN NEW.Desde = 900 "
                     "BEGIN SELECT RAISE(ABORT, 'forzado'); END");
    const int otro = InsertarTipoDia(false, QStringLiteral("Y"));
    EXPECT_THROW(InsertarTramo(glbConexion, {{h(8), h(10)}, {h(15), h(16)}}, otro), KvError);
    EXPECT_EQ(cuenta("SELECT count(*) FROM Tramos"), 2);
}

TEST_F(IdentidadTiposTest, FindOrCreateMakesTheTypeWithItsRangesOrNothing) {
    const TipoBuscado nuevo = BuscarOCrearTipo({{h(16), h(20)}, {h(8), h(14)}});
    // The abbreviation is filled only when a type was created; the second call finds the same type
    // and leaves it empty. That is how a caller can tell the two outcomes apart, as no message is
    // shown in either case.
    EXPECT_EQ(nuevo.abrevNueva, QStringLiteral("A"));
    const TipoBuscado otraVez = BuscarOCrearTipo({{h(8), h(14)}, {h(16), h(20)}});
    EXPECT_EQ(otraVez.idTipoDia, nuevo.idTipoDia);
    EXPECT_TRUE(otraVez.abrevNueva.isEmpty());
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());

    glbConexion.exec("CREATE TRIGGER falla BEFORE INSERT ON Tramos WHEN NEW.Desde = 900 "
                     "BEGIN SELECT RAISE(ABORT, 'forzado'); END");
    // Counted before the failing call, because the type row must vanish together with its ranges.
    // A type left without ranges could never be found again by its hours.
    const int tipos = cuenta("SELECT count(*) FROM TiposDia");
    EXPECT_THROW(BuscarOCrearTipo({{h(8), h(10)}, {h(15), h(16)}}), KvError);
    EXPECT_EQ(cuenta("SELECT count(*) FROM TiposDia"), tipos);
    EXPECT_EQ(cuenta("SELECT count(*) FROM Tramos"), 2);
}

TEST_F(IdentidadTiposTest, TypeInAnotherFileGetsTheGivenIdAndAFreeCodeThere) {
    // A second company, reached through its own connection while glbConexion stays on the first.
    // Code A is taken only in this one, so getting B proves that the free code is looked for in
    // the database passed in.
    EmpresaPrueba otra;
    Database db(otra.ruta());
    db.exec("INSERT INTO TiposDia (IdTipoDia, TipoDia) VALUES (5, 'A')");
    InsertarTipoDiaDividir(db, 9);
    EXPECT_EQ(
        db.valor("SELECT TipoDia FROM TiposDia WHERE IdTipoDia = 9 AND Nombre IS NULL").toString(),
        QStringLiteral("B"));
    EXPECT_THROW(InsertarTipoDiaDividir(db, 9), KvError); // the id is taken
}

TEST_F(IdentidadTiposTest, BuiltInAbbreviationTest) {
    // Loads the built-in absences from the table into memory, where the abbreviation test looks
    // for them.
    ActualizaVacios();
    // The answer is a position counted from 0, not an id: V gives 0 although its type has id 1.
    // Case is ignored, and an ordinary type such as M gives -1 even though it exists.
    EXPECT_EQ(IdAbrevVacia(QStringLiteral("e")), 1);
    EXPECT_EQ(IdAbrevVacia(QStringLiteral("V")), 0);
    EXPECT_EQ(IdAbrevVacia(QStringLiteral("L")), 3);
    empresa.tipoTurno(QStringLiteral("M"), {{h(8), h(15)}});
    EXPECT_EQ(IdAbrevVacia(QStringLiteral("M")), -1);
}

} // namespace
