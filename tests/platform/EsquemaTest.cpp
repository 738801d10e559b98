#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "platform/DbError.h"

#include <gtest/gtest.h>

namespace {

TEST(EsquemaTest, NewCompanyHoldsTheTemplateRows) {
    EmpresaPrueba e;
    Database db(e.ruta());
    EXPECT_EQ(db.valor("SELECT group_concat(IdTipoDia) FROM TiposDia").toString(), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(db.valor("SELECT Nombre || '/' || Uds FROM TipoIncidencia WHERE IdIncidencia = 1").toString(),
              QStringLiteral("Hs Extra/Hs"));
    EXPECT_EQ(db.valor("SELECT count(*) FROM Opciones").toInt(), 5);
    EXPECT_EQ(db.valor("SELECT count(*) FROM Empleados").toInt(), 0);
}

TEST(EsquemaTest, NicknameRulesGiveTheNumbersCallersTest) {
    EmpresaPrueba e;
    Database db(e.ruta());
    db.exec("INSERT INTO Empleados (Apodo) VALUES ('Ana')");
    EXPECT_EQ(numeroDeError([&] { db.exec("INSERT INTO Empleados (Apodo) VALUES ('ANA')"); }), 3022);
    EXPECT_EQ(numeroDeError([&] { db.exec("INSERT INTO Empleados (Apodo) VALUES (NULL)"); }), 3314);
    EXPECT_EQ(numeroDeError([&] { db.exec("INSERT INTO Empleados (Apodo) VALUES ('')"); }), 3315);
    EXPECT_EQ(numeroDeError([&] { db.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (99, 45292, 1)"); }),
              3201);
}

TEST(EsquemaTest, DeletingCascadesToDayRowsAndIncidences) {
    EmpresaPrueba e;
    Database db(e.ruta());
    db.exec("INSERT INTO Empleados (IdEmpleado, Apodo) VALUES (1, 'Ana');"
            "INSERT INTO DiaEmple (IdDiaEmple, IdEmpleado, Dia) VALUES (1, 1, 45292);"
            "INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (1, 1, 2.5);"
            "INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (1, 45292, 1)");
    db.exec("DELETE FROM Empleados");
    EXPECT_EQ(db.valor("SELECT (SELECT count(*) FROM DiaEmple) + (SELECT count(*) FROM Incidencias)"
                       " + (SELECT count(*) FROM Turnos)").toInt(), 0);
}

TEST(EsquemaTest, ViewListsOneRowPerRangeOfWorkedShifts) {
    EmpresaPrueba e;
    const int ana = e.empleado(QStringLiteral("Ana"));
    const int partido = e.tipoTurno(QStringLiteral("A"), {{480, 780}, {960, 1200}});
    e.turno(ana, 45292, partido);
    e.turno(ana, 45293, 1);
    Database db(e.ruta());
    EXPECT_EQ(db.valor("SELECT count(*) FROM TurnosEmpleados").toInt(), 2);
}

} // namespace
