#include "EmpresaPrueba.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "platform/DiaNumero.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDia10 = 45300; // the "10th" of the cases below

class BaseDatosEmpleadosTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa_.abrirComoConexion();
        ana_ = empresa_.empleado(QStringLiteral("María José"), QStringLiteral("Sala"));
        cese_ = empresa_.empleado(QStringLiteral("Cesado"), {}, -1, kDia10);
        antig_ = empresa_.empleado(QStringLiteral("Nuevo"), {}, kDia10, -1);
        raro_ = empresa_.empleado(QStringLiteral("O'Neil; DROP TABLE Empleados"));
        glbConexion.prepare("UPDATE Empleados SET Apellidos = 'Gil Pérez' WHERE IdEmpleado = ?")
            .bindAll(cese_)
            .exec();
        Utilidades::NuevaColEmpl();
    }
    void TearDown() override {
        glbColEmpl.Clear();
        glbColApodos.Clear();
        glbOpciones = TipoOpciones();
    }
    EmpresaPrueba empresa_;
    int ana_ = 0, cese_ = 0, antig_ = 0, raro_ = 0;
};

TEST_F(BaseDatosEmpleadosTest, NicknameIsFoundInAnyLetterCaseAndAsTyped) {
    EXPECT_EQ(BaseDatos::BuscaIdEmple(QStringLiteral("MARÍA JOSÉ")), ana_);
    EXPECT_EQ(BaseDatos::BuscaIdEmple(QStringLiteral("maría josé")), ana_);
    EXPECT_EQ(BaseDatos::BuscaIdEmple(QStringLiteral("o'neil; drop table empleados")), raro_);
    EXPECT_EQ(BaseDatos::BuscaIdEmple(QStringLiteral("Nadie")), 0);
    EXPECT_EQ(BaseDatos::BuscaIdEmple(QString()), 0);
    EXPECT_EQ(BaseDatos::BuscaApodo(raro_), QStringLiteral("O'Neil; DROP TABLE Empleados"));
}

TEST_F(BaseDatosEmpleadosTest, ActiveTestCountsBothEndsOfThePeriodAsInside) {
    struct Caso {
        const char* que;
        int id;
        int primero, ultimo;
        bool activo;
    };
    const Caso casos[] = {
        {"leaving on the 10th, the 10th", cese_, kDia10, kDia10, true},
        {"leaving on the 10th, the 11th", cese_, kDia10 + 1, kDia10 + 1, false},
        {"leaving on the 10th, period 11th-20th", cese_, kDia10 + 1, kDia10 + 10, false},
        {"leaving on the 10th, period 1st-10th", cese_, kDia10 - 9, kDia10, true},
        {"joining on the 10th, the 9th", antig_, kDia10 - 1, kDia10 - 1, false},
        {"joining on the 10th, the 10th", antig_, kDia10, kDia10, true},
        {"joining on the 10th, period given backwards", antig_, kDia10 + 5, kDia10 - 5, true},
        {"no dates", ana_, 0, 99999, true},
        {"not in memory", 9999, kDia10, kDia10, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BaseDatos::EmpleActivo(c.id, c.primero, c.ultimo), c.activo) << c.que;
    EXPECT_EQ(BaseDatos::NumEmplesActivos(kDia10 - 1), 3);
    EXPECT_EQ(BaseDatos::NumEmplesActivos(kDia10), 4);
    EXPECT_EQ(BaseDatos::NumEmplesActivos(kDia10 + 1), 3);
}

TEST_F(BaseDatosEmpleadosTest, FieldLookupFallsBackToTheFileAndMissingRowsGiveFixedAnswers) {
    EXPECT_EQ(BaseDatos::BuscaDatosEmpl(ana_, kvDpto), QStringLiteral("Sala"));
    EXPECT_EQ(BaseDatos::BuscaDatosEmpl(cese_, kvCese), Utilidades::TextoFechaEmpleado(kDia10));
    // Added after the collections were built: only the file knows it.
    const int tarde = empresa_.empleado(QStringLiteral("Tardío"), QStringLiteral("Cocina"));
    EXPECT_EQ(BaseDatos::BuscaDatosEmpl(tarde, kvDpto), QStringLiteral("Cocina"));
    EXPECT_EQ(BaseDatos::BuscaApodo(tarde), QStringLiteral("??"));
    EXPECT_EQ(BaseDatos::BuscaDatosEmpl(777, kvApodo), QString());
    EXPECT_EQ(BaseDatos::BuscaApodoONombre(777), QStringLiteral("??"));
}

TEST_F(BaseDatosEmpleadosTest, FullNameDropsStrayBlanksAndFallsBackToTheNickname) {
    EXPECT_EQ(BaseDatos::NombreApellidos(cese_), QStringLiteral("Gil Pérez"));
    EXPECT_EQ(BaseDatos::NombreApellidos(ana_), QStringLiteral("María José"));
    glbOpciones.MostrarNombre = true;
    EXPECT_EQ(BaseDatos::BuscaApodoONombre(cese_), QStringLiteral("Gil Pérez"));
    glbOpciones.MostrarNombre = false;
    EXPECT_EQ(BaseDatos::BuscaApodoONombre(cese_), QStringLiteral("Cesado"));
}

TEST_F(BaseDatosEmpleadosTest, AddressJoinsOnlyThePartsThatExist) {
    struct Caso {
        const char *calle, *ciudad, *dp, *provincia, *pais, *esperado;
    };
    const Caso casos[] = {
        {"", "", "", "", "", " "},
        {"C/ Mayor 3", "Alcalá", "28801", "Madrid", "España", "C/ Mayor 3, Alcalá, 28801 Madrid, España"},
        {"C/ Mayor 3", "Madrid", "28001", "MADRID", "", "C/ Mayor 3, 28001 Madrid"},
        {"", "", "28001", "Madrid", "", "28001 Madrid"},
        {"", "Toledo", "", "", "", " Toledo"},
    };
    for (const Caso& c : casos) {
        glbConexion
            .prepare("UPDATE Empleados SET Calle = ?, Ciudad = ?, DP = ?, Provincia = ?, Pais = ?"
                     " WHERE IdEmpleado = ?")
            .bindAll(QString::fromUtf8(c.calle), QString::fromUtf8(c.ciudad),
                     QString::fromUtf8(c.dp), QString::fromUtf8(c.provincia),
                     QString::fromUtf8(c.pais), ana_)
            .exec();
        Utilidades::NuevaColEmpl();
        EXPECT_EQ(BaseDatos::Domicilio(ana_, QStringLiteral(", ")), QString::fromUtf8(c.esperado));
    }
}

TEST_F(BaseDatosEmpleadosTest, DayListsHoldOneEntryPerRange) {
    const int partido = empresa_.tipoTurno(QStringLiteral("A"), {{480, 780}, {960, 1200}});
    const int noche = empresa_.tipoTurno(QStringLiteral("N"), {{1320, 360}});
    const int manana = empresa_.tipoTurno(QStringLiteral("M"), {{360, 840}});
    empresa_.turno(ana_, kDia10, partido);
    empresa_.turno(cese_, kDia10, noche);
    empresa_.turno(antig_, kDia10, manana);
    empresa_.turno(raro_, kDia10, 1); // an absence has no ranges
    EXPECT_EQ(BaseDatos::CSVEmpleados(kDia10),
              QStringLiteral(",%1,%1,%2,%3,").arg(ana_).arg(cese_).arg(antig_));
    EXPECT_EQ(BaseDatos::CSVEmpleadosEspecial(kDia10), QStringLiteral(",%1,").arg(cese_));
    EXPECT_EQ(BaseDatos::CSVEmpleados(kDia10 + 1), QString());
    EXPECT_EQ(BaseDatos::CSVEmpleadosEspecial(kDia10 + 1), QString());
}

} // namespace
