/*
 * Checks how shift-type rows are validated before a generation: the errors reported, the gaps
 * filled in and the codes handed out. Rows built in memory are compared with a company that
 * already stores two types. Validation works on the rows in place, marking, completing or removing
 * them, and code assignment then runs on what it leaves. Ranges are minutes from the start of the
 * day, so 480 to 900 is 08:00 to 15:00.
 */
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "generator/ValidacionTipos.h"
#include "platform/Mensajes.h"

#include <gtest/gtest.h>

namespace {

FilaTipoGen filaNueva(const QString& abrev, FilaTipoGen::Tramos tramos, const QString& nombre = {}) {
    FilaTipoGen f;
    f.abrev = abrev;
    f.nombre = nombre;
    f.tramos = std::move(tramos);
    return f;
}

class ValidacionTiposTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa_.tipoTurno(QStringLiteral("M"), {{480, 900}}, QStringLiteral("Mañana"));
        empresa_.tipoTurno(QStringLiteral("N"), {{1320, 360}}, QStringLiteral("Noche"));
        consulta_ = std::make_unique<ConsultaTiposEmpresa>(empresa_.abrirComoConexion());
    }
    // Declared before consulta_ and so destroyed after it: the query is built on the connection
    // this company opens.
    EmpresaPrueba empresa_;
    std::unique_ptr<ConsultaTiposEmpresa> consulta_;
};

TEST_F(ValidacionTiposTest, FirstFailureGivesItsMessageAndMarksItsRows) {
    const FilaTipoGen::Tramos t1{{420, 840}}, t2{{840, 1260}};
    struct Caso {
        const char* nombre;
        std::vector<FilaTipoGen> filas;
        QString mensaje;
        std::vector<int> rojas;
    };
    FilaTipoGen sinDias = filaNueva("A1", t1);
    sinDias.chkDias = 0;
    sinDias.chkF = false;
    // Only chkDias is cleared; chkF keeps its default, which must be enough for the row to pass,
    // unlike sinDias with both off.
    FilaTipoGen soloFestivos = filaNueva("A1", t1);
    soloFestivos.chkDias = 0;
    const std::vector<Caso> casos = {
        {"name without ranges", {filaNueva({}, {}, "Tarde")}, "Revise la fila 1\nTipo de Turno sin horarios.", {0}},
        {"no weekday and no holiday", {sinDias},
         "El tipo de turno de la fila 1 no trabaja ningun día de la semana. Puede eliminarlo", {0}},
        {"holidays only pass", {soloFestivos}, {}, {}},
        {"twins with two codes", {filaNueva("Q", t1), filaNueva("R", t1)},
         "Revise las filas 1 y 2\nHorarios repetidos con distinta abreviatura.  ", {0, 1}},
        {"twins with two names", {filaNueva("Q", t1, "uno"), filaNueva("Q", t1, "dos")},
         "Revise las filas 1 y 2\nHorarios repetidos con distinto nombre.  ", {0, 1}},
        {"same name differing in case, other ranges", {filaNueva("Q", t1, "Tarde"), filaNueva("R", t2, "tarde")},
         "Revise las filas 1 y 2\nAbreviaturas o Nombres repetidos con diferentes horarios. ", {0, 1}},
        {"stored ranges under another code", {filaNueva("Q", {{480, 900}})},
         "Revise la fila 1\nHorario existente en la base de datos con diferente abreviatura.    ", {0}},
        {"stored code on new ranges", {filaNueva("m", t1)},
         "Revise la fila 1\nAbreviatura o Nombre existente en la base de datos.    ", {0}},
        {"stored name on new ranges", {filaNueva({}, t1, "NOCHE")},
         "Revise la fila 1\nAbreviatura o Nombre existente en la base de datos.    ", {0}},
        {"a lone blank row", {filaNueva({}, {})}, "Tipo de turno sin definir.   ", {}},
    };
    // Copied because casos is const while Validar writes to the rows it is given.
    for (auto c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = ValidacionTipos::Validar(c.filas, *consulta_);
        EXPECT_EQ(r.valido, c.mensaje.isEmpty());
        EXPECT_EQ(r.mensaje, c.mensaje);
        EXPECT_EQ(r.rojas, c.rojas);
        // rojas counts rows from 0, the messages from 1: {0, 1} goes with "filas 1 y 2".
        for (int i : c.rojas) EXPECT_TRUE(c.filas[std::size_t(i)].roja);
    }
}

TEST_F(ValidacionTiposTest, TakesOverCodesAndNamesAndDropsBlankRows) {
    // The two blank rows go, leaving three. The X and Tarde rows share 420 to 840, so each gets
    // what the other has; 1320 to 1800 matches the stored 1320 to 360, as 1800 - 1440 = 360.
    std::vector<FilaTipoGen> filas = {filaNueva({}, {}), filaNueva("X", {{420, 840}}), filaNueva({}, {{420, 840}}, "Tarde"),
                                      filaNueva({}, {}), filaNueva({}, {{1320, 1800}})};
    const auto r = ValidacionTipos::Validar(filas, *consulta_);
    ASSERT_TRUE(r.valido) << r.mensaje.toStdString();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].abrev, "X");
    EXPECT_EQ(filas[0].nombre, "Tarde"); // twins agree
    EXPECT_EQ(filas[1].abrev, "X");
    EXPECT_EQ(filas[2].abrev, "N"); // the stored night type's code and name
    EXPECT_EQ(filas[2].nombre, "Noche");
}

TEST(BuscaAbrevsTest, FirstFreeCodesAfterTheStoredAndTakenOnes) {
    struct Caso {
        const char* nombre;
        QStringList guardados;
        QStringList tomadas;
        QStringList esperados;
    };
    QStringList todas;
    for (char c = 'A'; c <= 'Z'; ++c) todas << QString(QChar(c));
    const std::vector<Caso> casos = {
        {"A B D stored", {"A", "B", "D"}, {}, {"C", "E", "F"}},
        {"C typed further down", {"A", "B", "D"}, {"C"}, {"E", "F"}},
        {"no one-letter code stored", {}, {}, {"A", "AA"}},
        {"every letter stored", todas, {}, {"AA", "AAA"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QStringList tomadas = c.tomadas;
        // Nothing here adds a code to tomadas, so each call has to record its own result there or
        // the next would repeat it. With A, B and D stored, the first call gives C and the second
        // E.
        for (const auto& e : c.esperados) EXPECT_EQ(ValidacionTipos::BuscaAbrevs(c.guardados, tomadas), e);
    }
}

TEST_F(ValidacionTiposTest, NewRowsGetCodesTwinsShareThem) {
    std::vector<FilaTipoGen> filas = {filaNueva({}, {{420, 840}}), filaNueva({}, {{840, 1260}}), filaNueva({}, {{420, 840}})};
    ASSERT_TRUE(ValidacionTipos::Validar(filas, *consulta_).valido);
    ValidacionTipos::AsignarCodigos(filas, *consulta_);
    // Stored one-letter codes: V E P L (absences), M, N.
    EXPECT_EQ(filas[0].abrev, "A");
    // B and not AA, because one-letter codes are stored; row 2 has row 0's ranges and shares its
    // A.
    EXPECT_EQ(filas[1].abrev, "B");
    EXPECT_EQ(filas[2].abrev, "A");
}

TEST(MaxPuestosTest, LargestStaffOverTheWeekdays) {
    FilaTipoGen m = filaNueva("M", {{480, 900}});
    m.num = "3";
    m.chkDias = 31; // Monday to Friday
    FilaTipoGen t = filaNueva("T", {{900, 1320}});
    t.num = "2";
    const auto tipos = ValidacionTipos::Construir({m, t});
    // From Monday to Friday both types work, 3 + 2 = 5; M is off at the weekend, so a weekday
    // gives the maximum.
    EXPECT_EQ(ValidacionTipos::MaxPuestosDiarios(tipos), 5);
    // Days count from 0 for Monday: 31 sets bits 0 to 4, so Friday (4) is worked and Saturday (5)
    // excluded.
    EXPECT_TRUE(tipos[0].excluido(5));
    EXPECT_FALSE(tipos[0].excluido(4));
    EXPECT_FALSE(tipos[0].prohibFest);
}

} // namespace
