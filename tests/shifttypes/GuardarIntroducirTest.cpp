/*
 * Checks how a drawn day is saved. A ModeloIntroducir is filled with simulated mouse strokes,
 * GuardarIntroducir::Guardar stores it for an employee and day, and the tests compare its result
 * code, the messages shown and the rows in the database. The ranges of a day are matched to an
 * existing shift type or make a new one. A refused or failed save must leave the shift, the
 * comment and the list of types as they were.
 */
#include "shifttypes/GuardarIntroducir.h"
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "database/BaseDatosEmpleados.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosTiposTurno.h"
#include "platform/Statement.h"
#include "shifttypes/AbrirIntroducir.h"
#include "shifttypes/ModeloIntroducir.h"

#include <gtest/gtest.h>

namespace {

using R = GuardarIntroducir::Resultado;

constexpr int Dia = 45292; // 1 January 2024

// Supplies one employee and two types, a split one and one that crosses midnight, plus helpers
// that draw ranges and read back what was stored.
class GuardarTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        ana = empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Cocina"));
        partido = empresa.tipoTurno(QStringLiteral("PA"), {{h(8), h(12)}, {h(14), h(18)}});
        noche = empresa.tipoTurno(QStringLiteral("NO"), {{h(22), h(6)}});
        glbRedondeoMin = 15;
        glbOpciones.prohibDiaSig = false;
        Respuestas::instancia().limpiar();
    }
    // Draws each range as a user would: press at the start, drag to the end, release there. The
    // order of the pairs is the order of drawing, which some tests reverse on purpose.
    ModeloIntroducir modelo(std::initializer_list<std::pair<int, int>> tramos) {
        ModeloIntroducir m;
        m.setRedondeo(15);
        for (auto [a, b] : tramos) {
            m.pulsar(a);
            m.mover(b);
            m.soltar(b);
        }
        return m;
    }
    int cuenta(const char* sql) { return glbConexion.valor(sql).toInt(); }
    // Gives 0 when the day has no shift, which the tests use to tell an empty day from a stored
    // one.
    int tipoDe(int dia) { return BaseDatos::BuscaTipoDia(ana, dia); }
    EmpresaPrueba empresa;
    int ana = 0, partido = 0, noche = 0;
};

TEST_F(GuardarTest, TipoExistenteSeReutilizaEnCualquierOrden) {
    // The same two ranges as the type partido, drawn afternoon first. They must still match it, so
    // the count of types stays the same and no new type is announced.
    ModeloIntroducir m = modelo({{h(14), h(18)}, {h(8), h(12)}});
    const int tipos = cuenta("SELECT COUNT(*) FROM TiposDia");
    EXPECT_EQ(GuardarIntroducir::Guardar(m, ana, Dia, std::nullopt), R::Guardado);
    EXPECT_EQ(tipoDe(Dia), partido);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TiposDia"), tipos);
    EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("Asignado un nuevo Tipo de Turno")));
}

TEST_F(GuardarTest, TipoNuevoConSuAbreviaturaYDepartamentos) {
    ModeloIntroducir m = modelo({{h(9), h(13)}, {h(15), h(19)}});
    // The department is attached through the number of the range, not its index. The text has a
    // space at each end, which must be trimmed, and quotes and SQL that must be stored as plain
    // text.
    m.ponerDpto(m.rangos()[1].numero, QStringLiteral(" Sala 'B'; DROP TABLE Turnos; -- "));
    ASSERT_EQ(GuardarIntroducir::Guardar(m, ana, Dia, QStringLiteral("Cambio de turno")), R::Guardado);
    const int nuevo = tipoDe(Dia);
    // A higher id than the last type of the fixture shows that a type was added and not an old one
    // reused.
    EXPECT_GT(nuevo, noche);
    const QString abrev = BaseDatos::BuscaStrTipoDia(nuevo);
    EXPECT_FALSE(abrev.isEmpty());
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Asignado un nuevo Tipo de Turno ") + abrev));
    // The join brings in the start of the range, to prove that the department was tied to 15:00
    // and not to 09:00.
    Statement s = glbConexion.prepare(
        "SELECT Tramos.Desde, DtosTrabajados.Departamento FROM DtosTrabajados "
        "JOIN Tramos ON Tramos.IdTramo = DtosTrabajados.IdTramo");
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getInt(0), h(15));
    EXPECT_EQ(s.getText(1), QStringLiteral("Sala 'B'; DROP TABLE Turnos; --"));
    // Only one row: the range without a department stores none.
    EXPECT_FALSE(s.step());
    EXPECT_EQ(BaseDatos::BuscarComentario(ana, Dia), QStringLiteral("Cambio de turno"));

    // The same drawing again reuses the new type without telling anything.
    Respuestas::instancia().limpiar();
    ModeloIntroducir otra = modelo({{h(15), h(19)}, {h(9), h(13)}});
    ASSERT_EQ(GuardarIntroducir::Guardar(otra, ana, Dia + 1, std::nullopt), R::Guardado);
    EXPECT_EQ(tipoDe(Dia + 1), nuevo);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());

    // Loading the stored shift gives the ranges with their departments.
    ModeloIntroducir cargado;
    ASSERT_TRUE(AbrirIntroducir::CargarTurno(ana, Dia, cargado));
    ASSERT_EQ(cargado.rangos().size(), 2u);
    EXPECT_EQ(cargado.rangos()[1].dpto, QStringLiteral("Sala 'B'; DROP TABLE Turnos; --"));
    // Filling the model from the database must not count as an edit, or opening and closing a day
    // would look like a change.
    EXPECT_FALSE(cargado.modificado());
}

TEST_F(GuardarTest, SolapeConLosDiasVecinosNoEscribeNada) {
    // This shift ends at 06:00 on Dia, so it is the limit for the cases below: 05:30 overlaps it
    // by 30 minutes, while 06:00 only touches it and is accepted.
    empresa.turno(ana, Dia - 1, noche); // 22:00-06:00 of the day before
    empresa.turno(ana, Dia, partido);
    struct Caso {
        int desde, hasta;
        R esperado;
        const char* texto;
    };
    // The order matters. The refused case must find partido still stored, and the accepted one
    // then replaces it.
    const Caso casos[] = {
        {h(5, 30), h(12), R::Solape, "anterior."},
        {h(6), h(12), R::Guardado, nullptr},
    };
    for (const Caso& c : casos) {
        Respuestas::instancia().limpiar();
        ModeloIntroducir m = modelo({{c.desde, c.hasta}});
        EXPECT_EQ(GuardarIntroducir::Guardar(m, ana, Dia, QStringLiteral("x")), c.esperado);
        if (c.texto) {
            EXPECT_TRUE(Respuestas::instancia().contiene(QString::fromLatin1(c.texto)));
            EXPECT_EQ(tipoDe(Dia), partido); // the stored shift as it was
            // The comment x was passed along with the shift, so a refusal has to hold back both.
            EXPECT_EQ(BaseDatos::BuscarComentario(ana, Dia), QString());
        } else {
            EXPECT_NE(tipoDe(Dia), partido);
        }
    }
    // A night shift runs into a next day that starts before it ends.
    empresa.turno(ana, Dia + 3, partido); // starts 08:00
    // Draws 22:00 to midnight and then, on the view of the next day, from just after midnight to
    // 09:00. The shift stored for the following day starts at 08:00, so they overlap by an hour.
    ModeloIntroducir m = modelo({{h(22), 1440}});
    m.verDiaSiguiente();
    m.pulsar(2);
    m.mover(h(9));
    m.soltar(h(9));
    Respuestas::instancia().limpiar();
    EXPECT_EQ(GuardarIntroducir::Guardar(m, ana, Dia + 2, std::nullopt), R::Solape);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("posterior.")));
    EXPECT_EQ(tipoDe(Dia + 2), 0);
}

TEST_F(GuardarTest, MasDe24HorasAusenciasYBorrado) {
    empresa.turno(ana, Dia, partido);
    // Even counted from 00:01, a shift that lasts until 01:00 of the next day has 1500 - 1 = 1499
    // minutes, over the 1440 of a full day.
    ModeloIntroducir largo = modelo({{h(0, 1), 1440}});
    largo.verDiaSiguiente();
    largo.pulsar(1);
    largo.mover(h(1));
    largo.soltar(h(1));
    EXPECT_EQ(GuardarIntroducir::Guardar(largo, ana, Dia, QStringLiteral("no")), R::MasDe24Horas);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("más de 24 horas")));
    EXPECT_EQ(tipoDe(Dia), partido);
    EXPECT_EQ(BaseDatos::BuscarComentario(ana, Dia), QString());

    // The day still holds partido here, so this checks that an absence replaces an existing shift.
    // The next step then removes the absence.
    ModeloIntroducir libre;
    libre.ponerAusencia(4);
    EXPECT_EQ(GuardarIntroducir::Guardar(libre, ana, Dia, std::nullopt), R::Guardado);
    EXPECT_EQ(tipoDe(Dia), 4);

    ModeloIntroducir vacio;
    // Clearing is an edit in itself: this model deletes the stored day, whereas the untouched one
    // at the end, equally without ranges, gives SinCambios.
    vacio.borrarTodo();
    EXPECT_EQ(GuardarIntroducir::Guardar(vacio, ana, Dia, std::nullopt), R::Guardado);
    EXPECT_EQ(tipoDe(Dia), 0);

    // Nothing changed: nothing written.
    ModeloIntroducir intacto;
    EXPECT_EQ(GuardarIntroducir::Guardar(intacto, ana, Dia, std::nullopt), R::SinCambios);
}

// A write that fails is told to the planner and never reported as saved;
// the stored day stays as it was.
TEST_F(GuardarTest, UnFalloSeAvisaYNoSeDaPorGuardado) {
    // With a shift already stored, saving ranges or an absence updates Turnos and clearing deletes
    // from it, so the triggers below are reached.
    empresa.turno(ana, Dia, partido);
    // What the model holds in each case. SoloComentario leaves it untouched, so the comment is the
    // only thing to write.
    enum Que { Tramos, Ausencia, Vacio, SoloComentario };
    struct Caso {
        const char* tabla; // the write refused
        Que que;
        const char* aviso;
    };
    // Each case blocks a different step of the save. The message depends on which step fails, so
    // the texts are not the same throughout.
    const Caso casos[] = {
        {"UPDATE ON Turnos", Tramos, "No es posible actualizar la base de datos"},
        {"INSERT ON DtosTrabajados", Tramos, "No se ha podido guardar el turno."},
        {"INSERT ON Tramos", Tramos, "No se ha podido guardar el turno."},
        {"UPDATE ON Turnos", Ausencia, "No es posible actualizar la base de datos"},
        {"DELETE ON Turnos", Vacio, "No es posible actualizar la base de datos"},
        {"INSERT ON DiaEmple", SoloComentario, "No se ha podido guardar el comentario."},
    };
    const int tipos = cuenta("SELECT COUNT(*) FROM TiposDia");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + std::to_string(c.que));
        // The trigger makes the chosen write fail. In SQLite, ABORT undoes just the statement that
        // failed and keeps earlier ones of the same transaction, so a type inserted before the
        // failure goes away only if the saving code undoes it.
        glbConexion.exec(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE %1 "
                                        "BEGIN SELECT RAISE(ABORT, 'forzado'); END")
                             .arg(QLatin1String(c.tabla)));
        ModeloIntroducir m;
        if (c.que == Tramos) {
            // No type has the single range 09:00 to 13:00, so the save must create one. If a case
            // left that type behind, a later one would reuse it and might never reach the blocked
            // insert.
            m = modelo({{h(9), h(13)}});
            // Without a department nothing would be inserted in DtosTrabajados and that case would
            // not fail.
            m.ponerDpto(m.rangos()[0].numero, QStringLiteral("Sala"));
        } else if (c.que == Ausencia) {
            m.ponerAusencia(4);
        } else if (c.que == Vacio) {
            m.borrarTodo();
        }
        Respuestas::instancia().limpiar();
        EXPECT_EQ(GuardarIntroducir::Guardar(m, ana, Dia, QStringLiteral("Nota")), R::Fallo);
        EXPECT_TRUE(Respuestas::instancia().contiene(QString::fromUtf8(c.aviso)))
            << Respuestas::instancia().textos().join(QLatin1Char('|')).toStdString();
        // The next case creates a trigger of the same name, so this one has to go first.
        glbConexion.exec("DROP TRIGGER temp.falla");
        EXPECT_EQ(tipoDe(Dia), partido);
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TiposDia"), tipos) << "no type left behind";
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM DtosTrabajados"), 0);
        // The comment Nota is passed in all the cases, so this also shows that it is not kept when
        // the shift itself fails.
        EXPECT_EQ(BaseDatos::BuscarComentario(ana, Dia), QString());
    }
}

// Covers the two refusals, an unknown employee and one who is not active that day, each with its
// own message, and then the normal case.
TEST_F(GuardarTest, ComprobacionesDelAbridor) {
    Respuestas::instancia().limpiar();
    EXPECT_FALSE(BaseDatos::EmpleadoDelDia(9999, Dia, false));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No se encuentra el empleado")));
    // Active from 100 to 10 days before Dia, so the period is already over on the day asked about.
    const int baja = empresa.empleado(QStringLiteral("Baja"), {}, Dia - 100, Dia - 10);
    Utilidades::NuevaColEmpl();
    Respuestas::instancia().limpiar();
    EXPECT_FALSE(BaseDatos::EmpleadoDelDia(baja, Dia, false));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("\"Baja\" no está en activo el ")));
    EXPECT_TRUE(BaseDatos::EmpleadoDelDia(ana, Dia, false));
}

} // namespace
