#include "mergesplit/MotorFusion.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "platform/Database.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <limits>

namespace {

int hm(int h, int m = 0) { return h * 60 + m; }

// The second company: a copy of the first one's empty file beside it.
class Otra {
public:
    explicit Otra(const QString& vacia) : ruta_(QFileInfo(vacia).path() + QStringLiteral("/Otra.kvn")) {
        QFile::remove(ruta_);
        QFile::copy(vacia, ruta_);
        QFile::setPermissions(ruta_, QFile::ReadOwner | QFile::WriteOwner);
        db_.abrir(ruta_);
    }
    const QString& ruta() const { return ruta_; }
    int empleado(const QString& apodo, const QString& dpto = {}) {
        db_.prepare("INSERT INTO Empleados (Apodo, Dpto) VALUES (?, ?)").bindAll(apodo, dpto).exec();
        return int(db_.lastInsertId());
    }
    int tipoTurno(const QString& abrev, std::initializer_list<std::pair<int, int>> tramos,
                  const QString& nombre = {}) {
        db_.prepare("INSERT INTO TiposDia (TipoDia, Nombre) VALUES (?, ?)").bindAll(abrev, nombre).exec();
        const int id = int(db_.lastInsertId());
        for (const auto& [desde, hasta] : tramos)
            db_.prepare("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (?, ?, ?)")
                .bindAll(id, desde % 1440, hasta % 1440)
                .exec();
        return id;
    }
    int turno(int emple, int dia, int tipo) {
        db_.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)").bindAll(emple, dia, tipo).exec();
        return int(db_.lastInsertId());
    }

private:
    QString ruta_;
    Database db_;
};

// Two small companies built to clash; `a` has priority and is the merged one.
class FusionTest : public ::testing::Test {
protected:
    void SetUp() override { Respuestas::instancia().limpiar(); }
    InformeFusion fusionar(bool prohibDiaSig = false) {
        Database dst(a.ruta());
        Database otra(b.ruta(), Database::SoloLectura);
        MotorFusion m(dst, otra, prohibDiaSig);
        return m.ejecutar();
    }
    QString consulta(const char* sql) {
        Database db(a.ruta());
        Statement s = db.prepare(sql);
        QStringList r;
        while (s.step()) {
            QStringList fila;
            for (int c = 0; c < s.columnCount(); ++c) fila << s.getValue(c).toString();
            r << fila.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char(';'));
    }
    // The abbreviation of the type of the merged shift of that employee and day.
    QString tipoDe(const QString& apodo, int dia) {
        Database db(a.ruta());
        Statement s = db.prepare("SELECT TiposDia.TipoDia || ':' || group_concat(Tramos.Desde || '-' || Tramos.Hasta, ',') "
                                 "FROM Turnos JOIN Empleados USING (IdEmpleado) JOIN TiposDia USING (IdTipoDia) "
                                 "LEFT JOIN Tramos USING (IdTipoDia) WHERE Apodo = ? AND Dia = ? "
                                 "GROUP BY Turnos.IdTurno");
        s.bindAll(apodo, dia);
        return s.step() ? s.getText(0) : QString();
    }
    EmpresaPrueba a;
    Otra b{a.ruta()};
};

TEST_F(FusionTest, EmpleadosPorApodoSinDistinguirMayusculasYCursosRecortados) {
    const int ana = a.empleado(QStringLiteral("Ana"), QStringLiteral("Caja"));
    a.empleado(QStringLiteral("Luis"));
    b.empleado(QStringLiteral("ana"), QStringLiteral("Almacén"));
    const int pepe = b.empleado(QStringLiteral("Pepe"), QStringLiteral("Almacén"));
    Database da(a.ruta());
    da.prepare("INSERT INTO Cursos (IdEmpleado, NombreCurso) VALUES (?, ' inglés ')").bindAll(ana).exec();
    Database db(b.ruta());
    db.prepare("INSERT INTO Cursos (IdEmpleado, NombreCurso, fechaCurso) VALUES "
               "((SELECT IdEmpleado FROM Empleados WHERE Apodo = 'ana'), 'Inglés', NULL), "
               "(?, 'O''Neil', 45000), (?, 'o''neil ', NULL)")
        .bindAll(pepe, pepe)
        .exec();
    const InformeFusion inf = fusionar();
    EXPECT_EQ(inf.empleadosOtra, 2);
    EXPECT_EQ(inf.empleadosAnyadidos, 1);
    EXPECT_EQ(inf.empleadosSoloPrioritaria, 1);
    EXPECT_EQ(consulta("SELECT Apodo, Dpto FROM Empleados ORDER BY IdEmpleado"),
              QStringLiteral("Ana|Caja;Luis|;Pepe|Almacén"));
    EXPECT_EQ(consulta("SELECT Apodo, NombreCurso, fechaCurso FROM Cursos JOIN Empleados USING (IdEmpleado) "
                       "ORDER BY IdCurso"),
              QStringLiteral("Ana| inglés |;Pepe|O'Neil|45000"));
}

TEST_F(FusionTest, TipoConLosMismosTramosBajoOtroCodigoEsElMismoTipo) {
    a.tipoTurno(QStringLiteral("M"), {{hm(8), hm(14)}}, QStringLiteral("Mañana"));
    a.tipoTurno(QStringLiteral("T"), {{hm(15), hm(22)}});
    const int ea = a.empleado(QStringLiteral("Ana"));
    b.tipoTurno(QStringLiteral("X"), {{hm(8), hm(14)}});      // same ranges, other code
    b.tipoTurno(QStringLiteral("m"), {{hm(8), hm(14)}});      // same ranges, code in other case
    b.tipoTurno(QStringLiteral("T"), {{hm(6), hm(12)}});      // code taken, other ranges
    b.tipoTurno(QStringLiteral("N"), {{hm(22), hm(6)}}, QStringLiteral("Noche")); // new
    const int eb = b.empleado(QStringLiteral("Beto"));
    a.turno(ea, 100, 5);
    a.turno(ea, 101, 6); // T is used, so the cleaning keeps it and its code is taken
    for (int t = 5; t <= 8; ++t) b.turno(eb, 100 + t, t);
    const InformeFusion inf = fusionar();
    EXPECT_EQ(inf.abrevCambiadas, QStringList({QStringLiteral("X,M"), QStringLiteral("T,A")}));
    EXPECT_EQ(consulta("SELECT count(*) FROM TiposDia WHERE IdTipoDia > 4"), QStringLiteral("4"));
    EXPECT_EQ(tipoDe(QStringLiteral("Beto"), 105), QStringLiteral("M:480-840"));
    EXPECT_EQ(tipoDe(QStringLiteral("Beto"), 106), QStringLiteral("M:480-840"));
    EXPECT_EQ(tipoDe(QStringLiteral("Beto"), 107), QStringLiteral("A:360-720"));
    EXPECT_EQ(tipoDe(QStringLiteral("Beto"), 108), QStringLiteral("N:1320-360"));
    EXPECT_EQ(consulta("SELECT Nombre FROM TiposDia WHERE TipoDia IN ('M','N') ORDER BY TipoDia"),
              QStringLiteral("Mañana;Noche"));
}

// Shifts of one employee and day in both companies: joined or refused.
TEST_F(FusionTest, TurnosDelMismoDiaSeUnenOSeRechazan) {
    struct Caso {
        std::vector<std::pair<int, int>> propio, otro;
        const char* esperado; // the merged type's ranges, or the reason refused
    };
    const std::vector<Caso> casos = {
        {{{hm(8), hm(14)}}, {{hm(16), hm(20)}}, "480-840,960-1200"},
        {{{hm(8), hm(14)}}, {{hm(14), hm(20)}}, "480-840,840-1200"},
        {{{hm(8), hm(14)}}, {{hm(13), hm(20)}}, MotorFusion::MotivoSolape},
        {{{hm(8), hm(14)}}, {{hm(8), hm(14)}}, MotorFusion::MotivoSolape},
        {{{hm(22), hm(6)}}, {{hm(8), hm(12)}}, "480-720,1320-360"},
        {{{hm(20), hm(2)}}, {{hm(22), hm(23)}}, MotorFusion::MotivoSolape},
        {{{hm(6), hm(18)}}, {{hm(18), hm(7)}}, MotorFusion::MotivoSolape},
    };
    const int ea = a.empleado(QStringLiteral("Ana"));
    const int eb = b.empleado(QStringLiteral("ANA"));
    int dia = 1000;
    for (const Caso& c : casos) {
        dia += 10; // far apart: no neighbour plays a part
        a.turno(ea, dia, a.tipoTurno(QStringLiteral("P%1").arg(dia), {c.propio[0]}));
        b.turno(eb, dia, b.tipoTurno(QStringLiteral("Q%1").arg(dia), {c.otro[0]}));
    }
    const InformeFusion inf = fusionar();
    dia = 1000;
    int rechazados = 0;
    for (const Caso& c : casos) {
        dia += 10;
        const QString esperado = QString::fromUtf8(c.esperado);
        const QString tipo = tipoDe(QStringLiteral("Ana"), dia);
        if (esperado.contains(QLatin1Char('-'))) {
            EXPECT_EQ(tipo.section(QLatin1Char(':'), 1), esperado) << dia;
        } else {
            ASSERT_LT(rechazados, static_cast<int>(inf.rechazados.size()));
            EXPECT_EQ(inf.rechazados[rechazados].dia, dia);
            EXPECT_EQ(inf.rechazados[rechazados].motivo, esperado);
            EXPECT_EQ(inf.rechazados[rechazados].apodo, QStringLiteral("Ana"));
            ++rechazados;
        }
    }
    EXPECT_EQ(rechazados, static_cast<int>(inf.rechazados.size()));
    EXPECT_EQ(inf.turnosFundidos, 3);
    EXPECT_EQ(consulta("SELECT count(*) FROM Turnos"), QString::number(casos.size()));
}

TEST_F(FusionTest, UnaNocheNoEntraSiElDiaSiguienteEmpiezaAntes) {
    const int n = a.tipoTurno(QStringLiteral("M"), {{hm(5), hm(13)}});
    const int ea = a.empleado(QStringLiteral("Ana"));
    a.turno(ea, 201, n);
    const int noche = b.tipoTurno(QStringLiteral("N"), {{hm(22), hm(6)}});
    const int eb = b.empleado(QStringLiteral("Ana"));
    b.turno(eb, 200, noche);
    b.turno(eb, 300, noche);
    const InformeFusion inf = fusionar();
    ASSERT_EQ(inf.rechazados.size(), 1u);
    EXPECT_EQ(inf.rechazados[0].dia, 200);
    EXPECT_EQ(inf.rechazados[0].motivo, QString::fromUtf8(MotorFusion::MotivoVecino));
    EXPECT_EQ(consulta("SELECT group_concat(Dia) FROM (SELECT Dia FROM Turnos ORDER BY Dia)"), QStringLiteral("201,300"));
}

TEST_F(FusionTest, ComentariosSeUnenEIncidenciasSeSuman) {
    const int ea = a.empleado(QStringLiteral("Ana"));
    const int eb = b.empleado(QStringLiteral("ana"));
    Database da(a.ruta());
    da.prepare("INSERT INTO DiaEmple (IdDiaEmple, IdEmpleado, Dia, Notas, Color) VALUES "
               "(1, ?1, 10, 'Médico', NULL), (2, ?1, 11, 'Igual', 255), (3, ?1, 12, NULL, 255), (4, ?1, 13, NULL, NULL)")
        .bindAll(ea)
        .exec();
    da.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre) VALUES (50, 'Horas extra')");
    da.exec("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (4, 50, 1.5)");
    Database db(b.ruta());
    db.prepare("INSERT INTO DiaEmple (IdDiaEmple, IdEmpleado, Dia, Notas, Color) VALUES "
               "(7, ?1, 10, 'Tarde', 99), (8, ?1, 11, 'igual', NULL), (9, ?1, 13, NULL, NULL), (10, ?1, 14, 'Nuevo', 9)")
        .bindAll(eb)
        .exec();
    db.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre, Uds) VALUES (70, 'HORAS EXTRA', 'h'), (71, 'Guardia', 'g')");
    db.exec("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (9, 70, 2.25), (9, 71, 1), (10, 71, 3)");
    fusionar();
    EXPECT_EQ(consulta("SELECT Dia, coalesce(Notas, ''), coalesce(Color, 'sin') FROM DiaEmple ORDER BY Dia"),
              QStringLiteral("10|Médico /// Tarde|sin;11|Igual|sin;13||sin;14|Nuevo|sin"));
    EXPECT_EQ(consulta("SELECT Dia, Nombre, Valor FROM Incidencias JOIN DiaEmple USING (IdDiaEmple) "
                       "JOIN TipoIncidencia USING (IdIncidencia) ORDER BY Dia, Nombre"),
              QStringLiteral("13|Guardia|1;13|Horas extra|3.75;14|Guardia|3"));
}

TEST_F(FusionTest, DepartamentosDeLosTurnosNuevosYDeLosUnidos) {
    const int m = a.tipoTurno(QStringLiteral("M"), {{hm(8), hm(14)}});
    const int ea = a.empleado(QStringLiteral("Ana"));
    const int ta = a.turno(ea, 10, m);
    Database da(a.ruta());
    da.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES "
               "(?, (SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?), 'Caja')")
        .bindAll(ta, m)
        .exec();
    const int t = b.tipoTurno(QStringLiteral("T"), {{hm(16), hm(20)}});
    const int eb = b.empleado(QStringLiteral("Ana"));
    const int tb1 = b.turno(eb, 10, t);
    const int tb2 = b.turno(eb, 11, t);
    Database db(b.ruta());
    db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES "
               "(?1, (SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?3), 'Almacén'), "
               "(?2, (SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?3), 'Reparto')")
        .bindAll(tb1, tb2, t)
        .exec();
    fusionar();
    EXPECT_EQ(consulta("SELECT Dia, Desde, Departamento FROM DtosTrabajados JOIN Turnos USING (IdTurno) "
                       "JOIN Tramos USING (IdTramo) ORDER BY Dia, Desde"),
              QStringLiteral("10|480|Caja;10|960|Almacén;11|960|Reparto"));
}

// A joined shift gets a department row for every range, one that had no
// department an empty text (not NULL); the cleaning before the save then
// drops the empty ones, as it drops any row without a department.
TEST_F(FusionTest, UnTurnoUnidoLlevaUnaFilaDeDepartamentoPorTramoAunqueNoTenga) {
    const int m = a.tipoTurno(QStringLiteral("M"), {{hm(8), hm(14)}});
    const int ea = a.empleado(QStringLiteral("Ana"));
    const int ta = a.turno(ea, 10, m);
    a.turno(ea, 11, m);
    Database da(a.ruta());
    da.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES "
               "(?, (SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?), 'Caja')")
        .bindAll(ta, m)
        .exec();
    const int t = b.tipoTurno(QStringLiteral("T"), {{hm(16), hm(20)}});
    const int eb = b.empleado(QStringLiteral("Ana"));
    b.turno(eb, 10, t);
    b.turno(eb, 11, t);
    const InformeFusion inf = fusionar();
    EXPECT_EQ(inf.turnosFundidos, 2);
    EXPECT_EQ(consulta("SELECT Dia, Desde, quote(Departamento) FROM DtosTrabajados JOIN Turnos USING (IdTurno) "
                       "JOIN Tramos USING (IdTramo) ORDER BY Dia, Desde"),
              QStringLiteral("10|480|'Caja'"));
}

// When the companies share few employees only those employees' shifts of the
// merged company are read: the shared employee's shifts still join, clash
// with a neighbour and keep their departments; the others' stay as they were.
TEST_F(FusionTest, ConPocosEmpleadosComunesSusTurnosSeUnenYChocanIgual) {
    const int m = a.tipoTurno(QStringLiteral("M"), {{hm(8), hm(14)}});
    const int temprano = a.tipoTurno(QStringLiteral("E"), {{hm(5), hm(13)}});
    Database da(a.ruta());
    Statement dto = da.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES "
                               "(?, (SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?), ?)");
    for (const QString& apodo : {QStringLiteral("Bea"), QStringLiteral("Ana"), QStringLiteral("Carla"),
                                 QStringLiteral("Dora")}) {
        const int e = a.empleado(apodo);
        dto.bindAll(a.turno(e, 10, m), m, QStringLiteral("Caja ") + apodo).exec();
        dto.reset();
        a.turno(e, 201, temprano);
    }
    const int t = b.tipoTurno(QStringLiteral("T"), {{hm(16), hm(20)}});
    const int noche = b.tipoTurno(QStringLiteral("N"), {{hm(22), hm(6)}});
    const int ana = b.empleado(QStringLiteral("ANA"));
    const int luis = b.empleado(QStringLiteral("Luis"));
    Database db(b.ruta());
    Statement dtoB = db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES "
                                "(?, (SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?), ?)");
    for (const int e : {ana, luis}) {
        dtoB.bindAll(b.turno(e, 10, t), t, QStringLiteral("Almacén %1").arg(e)).exec();
        dtoB.reset();
        b.turno(e, 200, noche);
    }
    const InformeFusion inf = fusionar();
    EXPECT_EQ(inf.empleadosAnyadidos, 1);
    EXPECT_EQ(inf.turnosFundidos, 1);
    ASSERT_EQ(inf.rechazados.size(), 1u);
    EXPECT_EQ(inf.rechazados[0].apodo, QStringLiteral("Ana"));
    EXPECT_EQ(inf.rechazados[0].dia, 200);
    EXPECT_EQ(inf.rechazados[0].motivo, QString::fromUtf8(MotorFusion::MotivoVecino));
    EXPECT_EQ(tipoDe(QStringLiteral("Ana"), 10).section(QLatin1Char(':'), 1), QStringLiteral("480-840,960-1200"));
    EXPECT_EQ(consulta("SELECT Apodo, Dia, Desde, Departamento FROM DtosTrabajados JOIN Turnos USING (IdTurno) "
                       "JOIN Empleados USING (IdEmpleado) JOIN Tramos USING (IdTramo) ORDER BY Apodo, Dia, Desde"),
              QStringLiteral("Ana|10|480|Caja Ana;Ana|10|960|Almacén %1;Bea|10|480|Caja Bea;Carla|10|480|Caja Carla;"
                             "Dora|10|480|Caja Dora;Luis|10|960|Almacén %2")
                  .arg(ana)
                  .arg(luis));
    EXPECT_EQ(consulta("SELECT Apodo, Dia FROM Turnos JOIN Empleados USING (IdEmpleado) WHERE Apodo IN ('Luis', 'Ana') "
                       "ORDER BY Apodo, Dia"),
              QStringLiteral("Ana|10;Ana|201;Luis|10;Luis|200"));
}

// Each added shift takes its own departments, whether the other company's
// shift ids lie close together or far apart (down to the smallest id).
TEST_F(FusionTest, CadaTurnoAnyadidoLlevaSusDepartamentosConIdsJuntosOSeparados) {
    const int t = b.tipoTurno(QStringLiteral("T"), {{hm(8), hm(12)}, {hm(16), hm(20)}});
    const int ana = b.empleado(QStringLiteral("Ana"));
    Database db(b.ruta());
    const std::vector<qint64> ids = {std::numeric_limits<qint64>::min(), -5, 7, 8, 4000000000000LL,
                                     std::numeric_limits<qint64>::max()};
    Statement turno = db.prepare("INSERT INTO Turnos (IdTurno, IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?, ?)");
    Statement dto = db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES "
                               "(?, (SELECT IdTramo FROM Tramos WHERE IdTipoDia = ? ORDER BY Desde LIMIT 1 OFFSET ?), ?)");
    for (size_t i = 0; i < ids.size(); ++i) {
        // Written out of the order of their days.
        turno.bindAll(ids[i], ana, static_cast<int>(100 - i), t).exec();
        turno.reset();
        // The second range first: the rows of a shift keep their order.
        for (const int tramo : {1, 0}) {
            dto.bindAll(ids[i], t, tramo, QStringLiteral("D%1.%2").arg(i).arg(tramo)).exec();
            dto.reset();
        }
    }
    fusionar();
    EXPECT_EQ(consulta("SELECT Dia, Desde, Departamento FROM DtosTrabajados JOIN Turnos USING (IdTurno) "
                       "JOIN Tramos USING (IdTramo) ORDER BY Dia, Desde"),
              QStringLiteral("95|480|D5.0;95|960|D5.1;96|480|D4.0;96|960|D4.1;97|480|D3.0;97|960|D3.1;"
                             "98|480|D2.0;98|960|D2.1;99|480|D1.0;99|960|D1.1;100|480|D0.0;100|960|D0.1"));
    // Each shift's rows in the order the other company holds them.
    EXPECT_EQ(consulta("SELECT group_concat(Departamento, ',') FROM (SELECT Departamento FROM DtosTrabajados "
                       "JOIN Turnos USING (IdTurno) WHERE Dia = 97 ORDER BY IdDtoTrabajado)"),
              QStringLiteral("D3.1,D3.0"));
}

// Many shifts to add: those of the employees the merge adds go over in bulk,
// the index by day is built again once, and nothing of it shows in the result.
TEST_F(FusionTest, LosTurnosDeLosEmpleadosAnyadidosLleganEnOrdenYElIndicePorDiaQueda) {
    const int m = a.tipoTurno(QStringLiteral("M"), {{hm(8), hm(14)}});
    const int ea = a.empleado(QStringLiteral("Ana"));
    for (int dia = 1; dia <= 4; ++dia) a.turno(ea, dia, m);
    QString indice, estadistica;
    {
        Database da(a.ruta());
        da.exec("ANALYZE");
        indice = da.valor("SELECT sql FROM sqlite_master WHERE name = 'idxTurnosDia'").toString();
        estadistica = da.valor("SELECT stat FROM sqlite_stat1 WHERE idx = 'idxTurnosDia'").toString();
    }
    ASSERT_FALSE(estadistica.isEmpty());
    const int t = b.tipoTurno(QStringLiteral("T"), {{hm(16), hm(20)}});
    const int vacio = b.tipoTurno(QStringLiteral("V"), {}); // no ranges: left out
    const int anaB = b.empleado(QStringLiteral("Ana"));
    const int luis = b.empleado(QStringLiteral("Luis"));
    const int eva = b.empleado(QStringLiteral("Eva"));
    b.turno(anaB, 5, t);
    // Written out of order, with a shift of a type without ranges and one
    // without a type among them.
    QList<int> deEva;
    for (int dia : {9, 3, 7, 1}) b.turno(luis, dia, t);
    for (int dia : {8, 2, 6}) deEva << b.turno(eva, dia, t);
    b.turno(eva, 4, vacio);
    {
        Database db(b.ruta());
        db.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (3, 5, NULL)");
        db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES "
                   "(?1, (SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?4), 'Almacén'), "
                   "(?2, (SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?4), '  '), "
                   "(?3, (SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?4), 'Reparto')")
            .bindAll(deEva[0], deEva[1], deEva[2], t)
            .exec();
    }
    fusionar();
    EXPECT_EQ(consulta("SELECT count(*) FROM Turnos"), QStringLiteral("12"));
    // The added shifts take their ids in order of employee and day.
    EXPECT_EQ(consulta("SELECT Apodo, Dia, TipoDia FROM Turnos JOIN Empleados USING (IdEmpleado) "
                       "JOIN TiposDia USING (IdTipoDia) WHERE IdTurno > 4 ORDER BY IdTurno"),
              QStringLiteral("Ana|5|T;Luis|1|T;Luis|3|T;Luis|7|T;Luis|9|T;Eva|2|T;Eva|6|T;Eva|8|T"));
    EXPECT_EQ(consulta("SELECT Apodo, Dia, Departamento FROM DtosTrabajados JOIN Turnos USING (IdTurno) "
                       "JOIN Empleados USING (IdEmpleado) ORDER BY IdDtoTrabajado"),
              QStringLiteral("Eva|8|Almacén;Eva|6|Reparto")); // in the other company's order
    Database dr(a.ruta());
    EXPECT_EQ(dr.valor("SELECT sql FROM sqlite_master WHERE name = 'idxTurnosDia'").toString(), indice);
    EXPECT_EQ(dr.valor("SELECT stat FROM sqlite_stat1 WHERE idx = 'idxTurnosDia'").toString(), estadistica);
    EXPECT_EQ(dr.valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    EXPECT_EQ(dr.valor("SELECT group_concat(Dia) FROM (SELECT Dia FROM Turnos INDEXED BY idxTurnosDia WHERE Dia BETWEEN 5 AND 6)")
                  .toString(),
              QStringLiteral("5,6"));
}

// Two employees of the other company that are one by their nicknames (no case,
// no accents) and new to the merged company become one employee: their shifts
// arrive in order of day, each shift with its own department.
TEST_F(FusionTest, DosEmpleadosDeLaOtraQueSonUnoNuevoLlevanSusTurnosPorDiaConSusDepartamentos) {
    const int m = a.tipoTurno(QStringLiteral("M"), {{hm(8), hm(14)}});
    a.turno(a.empleado(QStringLiteral("Ana")), 1, m);
    const int t = b.tipoTurno(QStringLiteral("T"), {{hm(16), hm(20)}});
    const int alex = b.empleado(QStringLiteral("álex"));
    const int luis = b.empleado(QStringLiteral("Luis"));
    const int alex2 = b.empleado(QStringLiteral("Álex"));
    {
        Database db(b.ruta());
        Statement dto = db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES "
                                   "(?, (SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?), ?)");
        for (const auto& [emple, dia] : {std::pair{alex, 2}, {alex, 4}, {luis, 1}, {alex2, 3}, {alex2, 5}}) {
            const int turno = b.turno(emple, dia, t);
            dto.bindAll(turno, t, QStringLiteral("D%1").arg(dia)).exec();
            dto.reset();
        }
    }
    fusionar();
    EXPECT_EQ(consulta("SELECT count(*) FROM Turnos"), QStringLiteral("6"));
    EXPECT_EQ(consulta("SELECT Apodo, Dia, Departamento FROM Turnos JOIN Empleados USING (IdEmpleado) "
                       "LEFT JOIN DtosTrabajados USING (IdTurno) WHERE IdTurno > 1 ORDER BY IdTurno"),
              QStringLiteral("álex|2|D2;álex|3|D3;álex|4|D4;álex|5|D5;Luis|1|D1"));
}

// The planner stops the merge (the progress callback raises) while the added
// employees' shifts go over in one statement, while their departments go
// over, or while the index by day is built again: the merge gives up there
// with that very failure, reports no further progress, and leaves the merged
// company as it was.
TEST_F(FusionTest, UnaParadaDuranteLosTurnosAnyadidosEnBloqueCortaAlli) {
    const int m = a.tipoTurno(QStringLiteral("M"), {{hm(8), hm(14)}});
    a.turno(a.empleado(QStringLiteral("Ana")), 1, m);
    const int t = b.tipoTurno(QStringLiteral("T"), {{hm(16), hm(20)}});
    const int luis = b.empleado(QStringLiteral("Luis"));
    {
        Database db(b.ruta());
        db.prepare("WITH RECURSIVE d(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM d WHERE x < 30000) "
                   "INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) SELECT ?, x, ? FROM d")
            .bindAll(luis, t)
            .exec();
        db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) SELECT IdTurno, "
                   "(SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?), 'Almacén' FROM Turnos")
            .bindAll(t)
            .exec();
    }
    struct Parada : std::runtime_error {
        Parada() : std::runtime_error("parada") {}
    };
    // The calls of a whole run, on a copy, show where each stretch lies: the
    // bar climbs to 100 while the shifts go over, a hundredth of them a
    // statement, climbs again over their departments, and stays at 100 while
    // the index is built (after the last department row and the step's end).
    QList<int> llamadas;
    {
        const QString copia = QFileInfo(a.ruta()).path() + QStringLiteral("/Ensayo.kvn");
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(a.ruta(), copia));
        Database dst(copia);
        Database otra(b.ruta(), Database::SoloLectura);
        MotorFusion motor(dst, otra, false);
        motor.ponerProgreso([&](int p) { llamadas << p; });
        motor.ejecutar();
    }
    const qsizetype bloque = llamadas.indexOf(50, llamadas.indexOf(30));
    ASSERT_GT(bloque, 0);
    const qsizetype departamentos = llamadas.indexOf(50, llamadas.indexOf(100, bloque));
    ASSERT_GT(departamentos, 0);
    const qsizetype indice = llamadas.indexOf(100, departamentos) + 2;
    ASSERT_EQ(llamadas.value(indice), 100);
    ASSERT_EQ(llamadas.value(indice + 1), 100) << "no look at the stop while the index is built";
    for (const qsizetype vez : {bloque, departamentos, indice}) {
        const int desde = static_cast<int>(vez);
        QList<int> despues;
        bool parado = false;
        bool salio = false;
        {
            Database dst(a.ruta());
            Database otra(b.ruta(), Database::SoloLectura);
            MotorFusion motor(dst, otra, false);
            int n = 0;
            motor.ponerProgreso([&](int p) {
                if (parado) despues << p;
                if (n++ == desde) {
                    parado = true;
                    throw Parada();
                }
            });
            try {
                motor.ejecutar();
            } catch (const Parada&) {
                salio = true;
            }
        }
        EXPECT_TRUE(parado) << desde;
        EXPECT_TRUE(salio) << desde;
        EXPECT_TRUE(despues.isEmpty()) << desde << ": " << despues.size() << " more, the last " << (despues.isEmpty() ? 0 : despues.last());
        EXPECT_EQ(consulta("SELECT count(*) FROM Turnos"), QStringLiteral("1")) << desde;
        EXPECT_EQ(consulta("SELECT count(*) FROM sqlite_master WHERE name = 'idxTurnosDia'"), QStringLiteral("1")) << desde;
    }
}

// A company may hold two shifts of one employee on one day: both go over, in
// the order the other company holds them, for an employee the merged company
// has and for one the merge adds alike, each with its own department.
TEST_F(FusionTest, DosTurnosDeUnEmpleadoEnUnDiaLleganEnElOrdenDeLaOtra) {
    const int m = a.tipoTurno(QStringLiteral("M"), {{hm(8), hm(14)}});
    a.turno(a.empleado(QStringLiteral("Ana")), 1, m);
    const int mb = b.tipoTurno(QStringLiteral("M"), {{hm(8), hm(14)}});
    const int t = b.tipoTurno(QStringLiteral("T"), {{hm(16), hm(20)}});
    const int ana = b.empleado(QStringLiteral("Ana"));
    const int luis = b.empleado(QStringLiteral("Luis"));
    {
        Database db(b.ruta());
        Statement dto = db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES "
                                   "(?, (SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?), ?)");
        for (const int emple : {ana, luis}) {
            for (const auto& [dia, tipo] : {std::pair{2, t}, {3, t}, {3, mb}, {4, mb}}) {
                const int turno = b.turno(emple, dia, tipo);
                dto.bindAll(turno, tipo, QStringLiteral("D%1").arg(turno)).exec();
                dto.reset();
            }
        }
    }
    fusionar();
    EXPECT_EQ(consulta("SELECT Apodo, Dia, TipoDia, Departamento FROM Turnos JOIN Empleados USING (IdEmpleado) "
                       "JOIN TiposDia USING (IdTipoDia) LEFT JOIN DtosTrabajados USING (IdTurno) "
                       "WHERE IdTurno > 1 ORDER BY IdTurno"),
              QStringLiteral("Ana|2|T|D1;Ana|3|T|D2;Ana|3|M|D3;Ana|4|M|D4;"
                             "Luis|2|T|D5;Luis|3|T|D6;Luis|3|M|D7;Luis|4|M|D8"));
}


// An employee is its nickname without regard to case, but accents count:
// "Alex" is not "Álex", while "ÁLEX" is "álex".
TEST_F(FusionTest, LosApodosSeComparanSinMayusculasPeroConAcentos) {
    const int m = a.tipoTurno(QStringLiteral("M"), {{hm(8), hm(14)}});
    a.turno(a.empleado(QStringLiteral("Álex")), 1, m);
    a.turno(a.empleado(QStringLiteral("álvaro")), 1, m);
    const int t = b.tipoTurno(QStringLiteral("T"), {{hm(16), hm(20)}});
    b.turno(b.empleado(QStringLiteral("Alex")), 2, t);
    b.turno(b.empleado(QStringLiteral("ÁLVARO")), 3, t);
    const InformeFusion inf = fusionar();
    EXPECT_EQ(inf.empleadosAnyadidos, 1);
    EXPECT_EQ(consulta("SELECT Apodo, group_concat(Dia) FROM Empleados JOIN Turnos USING (IdEmpleado) "
                       "GROUP BY IdEmpleado ORDER BY IdEmpleado"),
              QStringLiteral("Álex|1;álvaro|1,3;Alex|2"));
}

// A course the merged company refuses is left out and the merge goes on
// with the next one.
TEST_F(FusionTest, UnCursoQueNoEntraSeSaltaYLaCombinacionSigue) {
    const int m = a.tipoTurno(QStringLiteral("M"), {{hm(8), hm(14)}});
    a.turno(a.empleado(QStringLiteral("Ana")), 1, m);
    {
        Database da(a.ruta());
        da.exec("CREATE TRIGGER kv_prueba_curso BEFORE INSERT ON Cursos WHEN NEW.NombreCurso = 'Roto' "
                "BEGIN SELECT RAISE(ABORT, 'curso rechazado'); END");
    }
    const int pepe = b.empleado(QStringLiteral("Pepe"));
    {
        Database db(b.ruta());
        db.prepare("INSERT INTO Cursos (IdEmpleado, NombreCurso) VALUES (?1, 'Inglés'), (?1, 'Roto'), (?1, 'Excel')")
            .bindAll(pepe)
            .exec();
    }
    ASSERT_NO_THROW(fusionar());
    EXPECT_EQ(consulta("SELECT NombreCurso FROM Cursos ORDER BY IdCurso"), QStringLiteral("Inglés;Excel"));
}

// The merged company is cleaned before it is saved: a shift type of the other
// company that no shift uses does not stay, nor does the code change it had.
TEST_F(FusionTest, LaCombinadaSeLimpiaAntesDeGuardarse) {
    const int m = a.tipoTurno(QStringLiteral("M"), {{hm(8), hm(14)}});
    a.turno(a.empleado(QStringLiteral("Ana")), 1, m);
    b.tipoTurno(QStringLiteral("M"), {{hm(6), hm(12)}}); // code taken, no shift
    b.tipoTurno(QStringLiteral("N"), {{hm(22), hm(6)}}); // no shift
    const int t = b.tipoTurno(QStringLiteral("T"), {{hm(16), hm(20)}});
    const int x = b.tipoTurno(QStringLiteral("m"), {{hm(7), hm(9)}}); // code taken, used
    const int luis = b.empleado(QStringLiteral("Luis"));
    b.turno(luis, 2, t);
    b.turno(luis, 3, x);
    const InformeFusion inf = fusionar();
    ASSERT_EQ(inf.abrevCambiadas.size(), 1);
    EXPECT_TRUE(inf.abrevCambiadas[0].startsWith(QStringLiteral("m,"))) << inf.abrevCambiadas[0].toStdString();
    EXPECT_EQ(consulta("SELECT TipoDia FROM TiposDia WHERE IdTipoDia > 4 ORDER BY IdTipoDia"),
              QStringLiteral("M;T;") + inf.abrevCambiadas[0].section(QLatin1Char(','), 1));
}


// The bar of a merge: 0 through the shift types, employees and courses; then
// the shifts 5, 10, 15, 20, 25, 30 and row j x 100 / n, the shifts of an
// employee the merge adds too; the other company's departments worked row i
// x 100 / n (the bar untouched when it has none); the day extras 10 and row
// i x 100 / n; the incidence values 10, 20, 25, 30 and row i x 100 / n.
TEST_F(FusionTest, LaBarraSigueLosPasosDeLaCombinacion) {
    const int m = a.tipoTurno(QStringLiteral("M"), {{hm(8), hm(14)}});
    const int ana = a.empleado(QStringLiteral("Ana"));
    a.turno(ana, 1, m);
    {
        Database da(a.ruta());
        da.prepare("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) VALUES (?, 1, 'Médico')").bindAll(ana).exec();
    }
    const int t = b.tipoTurno(QStringLiteral("T"), {{hm(16), hm(20)}});
    const int eb = b.empleado(QStringLiteral("Ana"));
    {
        Database db(b.ruta());
        for (int dia = 10; dia < 14; ++dia) {
            const int turno = b.turno(eb, dia, t);
            if (dia < 12)
                db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES "
                           "(?, (SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?), 'Caja')")
                    .bindAll(turno, t)
                    .exec();
        }
        db.prepare("INSERT INTO DiaEmple (IdDiaEmple, IdEmpleado, Dia, Notas) VALUES (1, ?1, 20, 'a'), "
                   "(2, ?1, 21, 'b'), (3, ?1, 22, 'c')")
            .bindAll(eb)
            .exec();
        db.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre) VALUES (50, 'Horas extra')");
        db.exec("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (1, 50, 1), (2, 50, 2)");
    }
    // An employee the merge adds: his shifts go over in bulk.
    const int luis = b.empleado(QStringLiteral("Luis"));
    for (int dia = 10; dia < 14; ++dia) b.turno(luis, dia, t);
    // Each run on a copy of the same company.
    const auto barraDe = [this] {
        const QString copia = QFileInfo(a.ruta()).path() + QStringLiteral("/Ensayo.kvn");
        QFile::remove(copia);
        EXPECT_TRUE(QFile::copy(a.ruta(), copia));
        QList<int> barra;
        Database dst(copia);
        Database otra(b.ruta(), Database::SoloLectura);
        MotorFusion motor(dst, otra, false);
        motor.ponerProgreso([&](int p) {
            if (barra.isEmpty() || barra.last() != p) barra << p;
        });
        motor.ejecutar();
        return barra;
    };
    EXPECT_EQ(barraDe(), QList<int>({0, 5, 10, 15, 20, 25, 30, 0, 12, 25, 38, 50, 62, 75, 88, // the shifts
                                     50, 100,                                             // the departments
                                     10, 0, 33, 67,                                       // the day extras
                                     10, 20, 25, 30, 0, 50}));                            // the incidence values
    Database(b.ruta()).exec("DELETE FROM DtosTrabajados");
    EXPECT_EQ(barraDe(), QList<int>({0, 5, 10, 15, 20, 25, 30, 0, 12, 25, 38, 50, 62, 75, 88, // the shifts
                                     10, 0, 33, 67,                                       // the day extras
                                     10, 20, 25, 30, 0, 50}));                            // the incidence values
}

} // namespace
