#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/clsErrores.h"
#include "database/LimpiezaEmpresa.h"
#include "platform/DbError.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr int kDia = 45292;

QString ids(Database& db, const char* sql) { return db.valor(sql).toString(); }

TEST(LimpiezaEmpresaTest, DeletesExactlyTheOrphanRows) {
    EmpresaPrueba e;
    Database& db = e.abrirComoConexion();
    const int ana = e.empleado(QStringLiteral("Ana"));
    const int usado = e.tipoTurno(QStringLiteral("M"), {{420, 900}});     // has shifts: stays
    const int sinUso = e.tipoTurno(QStringLiteral("T"), {{900, 1380}});   // no shift: goes
    const int enPuestos = e.tipoTurno(QStringLiteral("N"), {{1320, 360}}); // in the posts: stays
    db.prepare("INSERT INTO Opciones (IdOpcion, Opcion, Valor) VALUES (6, 'PuestosDiarios', ?)")
        .bindAll(QStringLiteral("%1;2;127").arg(enPuestos))
        .exec();
    db.exec("INSERT INTO TiposDia (IdTipoDia, TipoDia) VALUES (50, 'Z')"); // no range: goes
    const int bueno = e.turno(ana, kDia, usado);
    e.turno(ana, kDia + 1, 50);                                      // goes with its type
    const int deTipoBorrado = e.turno(ana, kDia + 2, 77);            // goes
    const int ausencia = e.turno(ana, kDia + 3, 3);                  // stays
    const int tramo = db.valor("SELECT min(IdTramo) FROM Tramos").toInt();
    db.prepare("INSERT INTO DtosTrabajados (IdDtoTrabajado, IdTurno, IdTramo, Departamento) VALUES"
               " (1, ?1, ?2, 'Sala'), (2, ?1, ?2, '  '), (3, ?1, ?2, NULL),"
               " (4, 9999, ?2, 'Sala'), (5, ?1, 9999, 'Sala'), (6, ?3, ?2, 'Sala')")
        .bindAll(bueno, tramo, deTipoBorrado)
        .exec();
    db.prepare("INSERT INTO DiaEmple (IdDiaEmple, IdEmpleado, Dia, Notas, Color) VALUES"
               " (1, ?1, ?2, 'nota', NULL), (2, ?1, ?2 + 1, NULL, 255), (3, ?1, ?2 + 2, NULL, 0),"
               " (4, ?1, ?2 + 3, '', NULL), (5, ?1, ?2 + 4, NULL, NULL)")
        .bindAll(ana, kDia)
        .exec();
    db.exec("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (3, 1, 1.5)");

    BaseDatos::LimpiarEmpresa(db);

    EXPECT_EQ(ids(db, "SELECT group_concat(IdTipoDia) FROM (SELECT IdTipoDia FROM TiposDia ORDER BY 1)"),
              QStringLiteral("1,2,3,4,%1,%2").arg(usado).arg(enPuestos));
    Statement tramosSinUso = db.prepare("SELECT count(*) FROM Tramos WHERE IdTipoDia = ?");
    tramosSinUso.bindAll(sinUso).step();
    EXPECT_EQ(tramosSinUso.getInt(0), 0); // the ranges went with their type
    EXPECT_EQ(ids(db, "SELECT group_concat(IdTurno) FROM (SELECT IdTurno FROM Turnos ORDER BY 1)"),
              QStringLiteral("%1,%2").arg(bueno).arg(ausencia));
    // Row 6 belonged to a shift removed in this same run: it goes next time.
    EXPECT_EQ(ids(db, "SELECT group_concat(IdDtoTrabajado) FROM"
                      " (SELECT IdDtoTrabajado FROM DtosTrabajados ORDER BY 1)"),
              QStringLiteral("1,6"));
    EXPECT_EQ(ids(db, "SELECT group_concat(IdDiaEmple) FROM (SELECT IdDiaEmple FROM DiaEmple ORDER BY 1)"),
              QStringLiteral("1,2,3"));

    BaseDatos::LimpiarEmpresa(db);
    EXPECT_EQ(ids(db, "SELECT group_concat(IdDtoTrabajado) FROM DtosTrabajados"), QStringLiteral("1"));
}

// A cleaning whose statement is cut short (the planner stopped the work it
// belongs to) is no failure: nothing is written to the error log, the cut
// comes out to the caller as it is, the savepoint leaves no error of its own
// and the connection is left with no transaction and no row deleted.
TEST(LimpiezaEmpresaTest, AnInterruptedCleaningIsNoErrorAndEndsItThere) {
    const QString log = EntornoPrueba::carpetaPrueba() + QStringLiteral("/ErroresLimpieza.log");
    QFile::remove(log);
    glbErrores.setDestination(log);
    EmpresaPrueba e;
    Database& db = e.abrirComoConexion();
    const int ana = e.empleado(QStringLiteral("Ana"));
    db.prepare("WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 1999) "
               "INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) SELECT ?, ? + n, NULL FROM d")
        .bindAll(ana, kDia)
        .exec();
    const int antes = db.valor("SELECT count(*) FROM DiaEmple").toInt();
    // The cut comes at the first look of the engine, in the middle of a step.
    sqlite3* h = db.handle();
    db.ponerProgreso([h] { sqlite3_interrupt(h); }, 50);
    int codigo = 0;
    try {
        BaseDatos::LimpiarEmpresa(db);
    } catch (const DbError& error) {
        codigo = error.codigoSqlite() & 0xff;
    }
    db.ponerProgreso({});
    EXPECT_EQ(codigo, SQLITE_INTERRUPT);
    EXPECT_FALSE(db.enTransaccion());
    EXPECT_EQ(db.valor("SELECT count(*) FROM DiaEmple").toInt(), antes);
    QFile f(log);
    const QString escrito = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    EXPECT_TRUE(escrito.isEmpty()) << escrito.toStdString();
}

TEST(LimpiezaEmpresaTest, AClosedConnectionIsLeftAlone) {
    Database cerrada;
    BaseDatos::LimpiarEmpresa(cerrada); // must neither raise nor crash
    SUCCEED();
}

} // namespace
