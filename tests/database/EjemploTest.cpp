/*
 * Builds the sample company and checks its data: a fixed number of employees, one shift at most
 * per employee and day, shifts within the dates of employment, intact references and dates spread
 * around today. The same database then goes through the cleaning, which must leave the row total
 * as it was, and through the period loader, whose shifts are compared with a direct count.
 */
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "database/CargaPeriodo.h"
#include "database/LimpiezaEmpresa.h"
#include "platform/DiaNumero.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// One total over six tables, taken before and after the cleaning, so a row lost from one of them
// lowers it.
long long filas(Database& db) {
    return db.valor("SELECT (SELECT count(*) FROM Turnos) + (SELECT count(*) FROM TiposDia)"
                    " + (SELECT count(*) FROM Tramos) + (SELECT count(*) FROM DtosTrabajados)"
                    " + (SELECT count(*) FROM DiaEmple) + (SELECT count(*) FROM Incidencias)")
        .toLongLong();
}

TEST(EjemploTest, SampleCompanyKeepsTheInvariantsTheProgramReliesOn) {
    Database db(EmpresaPrueba::crearEjemplo());
    EXPECT_EQ(db.valor("SELECT count(*) FROM Empleados").toInt(), 26);
    EXPECT_EQ(db.valor("SELECT count(*) FROM (SELECT 1 FROM Turnos GROUP BY IdEmpleado, Dia"
                       " HAVING count(*) > 1)").toInt(), 0);
    // A null Cese makes its comparison null, so an employee with no leaving date is checked
    // against FechaAntig alone.
    EXPECT_EQ(db.valor("SELECT count(*) FROM Turnos JOIN Empleados USING (IdEmpleado)"
                       " WHERE Dia < FechaAntig OR Dia > Cese").toInt(), 0);
    EXPECT_EQ(db.valor("PRAGMA foreign_key_check").toString(), QString());
    // Shifts sit around today.
    const int hoy = DiaNumero::hoy();
    Statement deHoy = db.prepare("SELECT count(*) FROM Turnos WHERE Dia = ?");
    deHoy.bindAll(hoy).step();
    EXPECT_GT(deHoy.getInt(0), 15);
    EXPECT_LT(db.valor("SELECT min(Dia) FROM Turnos").toInt(), hoy - 28);
    EXPECT_GT(db.valor("SELECT max(Dia) FROM Turnos").toInt(), hoy + 28);

    // Nothing in it is left for the cleaning.
    const long long antes = filas(db);
    BaseDatos::LimpiarEmpresa(db);
    EXPECT_EQ(filas(db), antes);

    // The loaders see every shift of the month, with departments on worked ones.
    const TurnosPeriodo mes = TurnosPeriodo::cargar(db, hoy - 15, hoy + 15);
    // BETWEEN takes in both ends, 31 days in all, the same bounds given to the loader.
    Statement n = db.prepare("SELECT count(*) FROM Turnos WHERE Dia BETWEEN ? AND ?");
    n.bindAll(hoy - 15, hoy + 15).step();
    EXPECT_EQ(int(mes.turnos().size()), n.getInt(0));
    for (const TurnoCargado& t : mes.turnos()) {
        if (!t.tipo->esAusencia()) {
            EXPECT_FALSE(t.departamento(0).isEmpty()) << t.idTurno;
        }
    }
}

} // namespace
