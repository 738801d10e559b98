/*
 * Checks the recognition and conversion of company files in older formats. Files of the first and
 * second formats are built from SQL scripts, opened and passed to ComprobarVersion, which asks
 * before converting; the answer is queued beforehand. The results are read back with SQL: the
 * version stamp, the schema, the rows and the free pages, which tell whether the file was
 * compacted. Other tests cover declined questions, forced failures, encrypted files, foreign
 * schemas and files that are no company at all. ComprobarVersionEmpresa and
 * ComprobarVersionArchivo are tested as the forms that also report a refusal to the user.
 */
#include "companyfiles/VersionEmpresa.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "platform/Database.h"
#include "platform/KvError.h"
#include "platform/Mensajes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A company file of the first format: no shift-type colours, no province, no
// day tables; a shift's comment is the column Turnos.Notas. No version stamp.
const char* const EsquemaVersion1 = R"sql(
CREATE TABLE Empleados (IdEmpleado INTEGER PRIMARY KEY AUTOINCREMENT, Dpto TEXT, Nombre TEXT,
  Apellidos TEXT, Apodo TEXT NOT NULL, FechaNac INTEGER, FechaAntig INTEGER, Cese INTEGER,
  Calle TEXT, Ciudad TEXT, DP TEXT, Pais TEXT, Tfno1 TEXT, Tfno2 TEXT, Email TEXT,
  NumSegSocial TEXT, Observaciones TEXT, TipoContrato TEXT, RutaFoto TEXT);
CREATE UNIQUE INDEX idxApodo ON Empleados (Apodo COLLATE NOCASE);
CREATE TABLE Cursos (IdCurso INTEGER PRIMARY KEY AUTOINCREMENT, IdEmpleado INTEGER NOT NULL,
  NombreCurso TEXT, fechaCurso INTEGER, Valoracion TEXT);
CREATE TABLE TiposDia (IdTipoDia INTEGER PRIMARY KEY AUTOINCREMENT, TipoDia TEXT, Nombre TEXT);
CREATE TABLE Tramos (IdTramo INTEGER PRIMARY KEY AUTOINCREMENT, IdTipoDia INTEGER NOT NULL,
  Desde INTEGER NOT NULL, Hasta INTEGER NOT NULL);
CREATE TABLE Turnos (IdTurno INTEGER PRIMARY KEY AUTOINCREMENT, IdEmpleado INTEGER NOT NULL,
  Dia INTEGER NOT NULL, IdTipoDia INTEGER, Notas TEXT);
CREATE INDEX idxTurnosDia ON Turnos (Dia);
CREATE TABLE DtosTrabajados (IdDtoTrabajado INTEGER PRIMARY KEY AUTOINCREMENT, IdTurno INTEGER,
  IdTramo INTEGER, Departamento TEXT);
CREATE TABLE Departamentos (Departamento TEXT, Color INTEGER);
CREATE TABLE Festivos (IdFestivo INTEGER PRIMARY KEY AUTOINCREMENT, Fecha INTEGER NOT NULL,
  Concepto TEXT);
CREATE TABLE Opciones (IdOpcion INTEGER PRIMARY KEY, Opcion TEXT, Valor TEXT NOT NULL DEFAULT '');
CREATE VIEW TurnosEmpleados AS
SELECT Turnos.Dia, Turnos.IdEmpleado, Empleados.Apodo, Empleados.Cese, Empleados.FechaAntig,
       Tramos.Desde, Tramos.Hasta, Turnos.IdTurno, Tramos.IdTramo
FROM Turnos JOIN Empleados ON Turnos.IdEmpleado = Empleados.IdEmpleado
JOIN Tramos ON Turnos.IdTipoDia = Tramos.IdTipoDia WHERE Turnos.IdTipoDia > 4;
INSERT INTO TiposDia (IdTipoDia, TipoDia, Nombre) VALUES
  (1, 'V', 'Vacaciones'), (2, 'E', 'Enfermedad'), (3, 'P', 'Permiso'), (4, 'L', 'Libre'),
  (5, 'M', 'Mañana');
INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (5, 480, 900);
INSERT INTO Empleados (IdEmpleado, Apodo) VALUES (1, 'Ana'), (2, 'Luis');
INSERT INTO Turnos (IdTurno, IdEmpleado, Dia, IdTipoDia, Notas) VALUES
  (1, 1, 45292, 5, 'Cubre a Luis'), (2, 2, 45292, 1, ''), (3, 2, 45293, 5, NULL),
  (9, 1, 45293, 5, 'Sale antes');
)sql";

// The second format: the day tables exist, the colours and province do not.
const char* const TablasDia = R"sql(
CREATE TABLE DiaEmple (IdDiaEmple INTEGER PRIMARY KEY AUTOINCREMENT, IdEmpleado INTEGER NOT NULL,
  Dia INTEGER NOT NULL, Notas TEXT, Color INTEGER);
CREATE TABLE TipoIncidencia (IdIncidencia INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT NOT NULL,
  Uds TEXT, Contabilizar INTEGER DEFAULT 0, Nocturna INTEGER DEFAULT 0, Estadisticas INTEGER DEFAULT 0);
CREATE TABLE Incidencias (IdIncidencias INTEGER PRIMARY KEY AUTOINCREMENT,
  IdDiaEmple INTEGER NOT NULL, IdIncidencia INTEGER NOT NULL, Valor REAL DEFAULT 0);
INSERT INTO TipoIncidencia (Nombre, Uds) VALUES ('Hs Extra', 'Hs'), ('Guardia', 'h');
INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) VALUES (1, 45292, 'Nota');
)sql";

// Some 3 MB of free pages inside the file: what a compaction gives back.
const char* const Holgura =
    "CREATE TABLE Basura AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
    "WHERE i < 3000) SELECT randomblob(1000) AS b FROM n; DROP TABLE Basura;";

// A folder of the running test for files made here (EmpresaPrueba keeps its
// own).
QString carpeta() {
    // GoogleTest gives this information only while a test runs, so the function cannot be used to
    // set up a global. The test's name in the path keeps equal file names of different tests
    // apart.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString ruta =
        EntornoPrueba::raiz() + QStringLiteral("/antiguas/") + QString::fromUtf8(info->name());
    QDir().mkpath(ruta);
    return ruta;
}

QString crear(const QString& nombre, std::initializer_list<const char*> sql) {
    const QString ruta = carpeta() + QLatin1Char('/') + nombre;
    // A file left by an earlier run would make the CREATE TABLE statements fail, so it goes first.
    QFile::remove(ruta);
    Database db(ruta, Database::Crear);
    // With this journal mode the data stay in the one file, with no write-ahead log beside it. The
    // connection ends on return, and the caller opens the path anew.
    db.exec("PRAGMA journal_mode = DELETE");
    for (const char* s : sql)
        db.exec(s);
    return ruta;
}

QString version1() {
    return crear(QStringLiteral("v1.kvn"), {EsquemaVersion1});
}

QString version2() {
    // Adds the day tables to the first format and rebuilds Turnos without Notas. The view is
    // dropped first because it reads Turnos. A table made from a SELECT keeps the rows but not the
    // primary key or the index, so this Turnos has neither.
    return crear(QStringLiteral("v2.kvn"),
                 {EsquemaVersion1, TablasDia,
                  "CREATE TABLE t (x); DROP TABLE t;" // nothing: keeps the script shape
                  "CREATE TABLE Turnos2 AS SELECT IdTurno, IdEmpleado, Dia, IdTipoDia FROM Turnos;"
                  "DROP VIEW TurnosEmpleados; DROP TABLE Turnos;"
                  "ALTER TABLE Turnos2 RENAME TO Turnos;"});
}

bool columna(Database& db, const char* tabla, const char* col) {
    Statement s = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(tabla)));
    while (s.step())
        if (s.getText(1) == QLatin1String(col)) return true;
    return false;
}

QString esquema(Database& db) {
    // Sorted by object name, so the text does not depend on the order of creation. Indexes that
    // SQLite makes by itself have no SQL and drop out of the result.
    return db
        .valor("SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master ORDER BY name)")
        .toString();
}

// The rows of the tables a conversion touches, in one text.
QString datos(Database& db) {
    // A NULL comment is written as "-" and an empty one as nothing, so the two stay distinct; the
    // first shift reads "1:1:45292:5:Cubre a Luis". It needs the column Turnos.Notas and therefore
    // a file still in the first format. If one of the three tables were empty, the joined text
    // would be NULL and the comparison would say nothing.
    return db
        .valor("SELECT (SELECT group_concat(IdTurno || ':' || IdEmpleado || ':' || Dia || ':' || "
               "ifnull(IdTipoDia, '') || ':' || ifnull(Notas, '-'), '|') FROM Turnos) || '#' || "
               "(SELECT group_concat(IdEmpleado || Apodo) FROM Empleados) || '#' || "
               "(SELECT group_concat(IdTipoDia || Nombre) FROM TiposDia)")
        .toString();
}

int paginasLibres(Database& db) {
    return db.valor("PRAGMA freelist_count").toInt();
}

// The work files the conversion of `empresa` leaves in the backup folder
// (other tests keep their own backups there).
QStringList archivosDeTrabajo(const QString& empresa) {
    // The patterns begin with the company's name, so that only its own leftovers are listed.
    return QDir(ManejoFicheros::CarpetaBackUp())
        .entryList({empresa + QStringLiteral("*.bak"), empresa + QStringLiteral("*.tmp")},
                   QDir::Files);
}

// Stands in for the main window's wait window and records what it is shown.
struct EsperaVista {
    QProgressBar barra;
    QStringList textos;
    // Holds the values in the order shown. The bar signals only a change, so a value set twice in
    // a row appears once.
    QList<int> valores;
    int cerradas = 0;
    // The opening function records the text and hands back the bar that the conversion moves; the
    // closing one only counts. Both hold a pointer to this object.
    EsperaVista() {
        barra.setRange(0, 100);
        QObject::connect(&barra, &QProgressBar::valueChanged, [this](int v) { valores << v; });
        BaseDatos::ponerVentanaEspera({[this](const QString& t) {
                                           textos << t;
                                           return &barra;
                                       },
                                       [this] { ++cerradas; }});
    }
    // Removes the two functions, which would otherwise be called on an object that no longer
    // exists.
    ~EsperaVista() { BaseDatos::ponerVentanaEspera({}); }
};

const QString TextoEspera = QStringLiteral(
    "Compactando y convirtiendo los datos. Espere, pues el proceso puede ser largo.");

const QString Pregunta = QStringLiteral("formato antiguo");

// Follows one conversion through the tables it touches: seed row, day rows, shifts, colours,
// province, view and keys. It then checks that a second call finds nothing to do.
TEST(VersionEmpresaTest, FirstFormatIsConvertedAfterTheQuestion) {
    const QString ruta = version1();
    Database db(ruta);
    Respuestas::instancia().encolar(Msg::Yes);
    EXPECT_TRUE(BaseDatos::ComprobarVersion(db));
    EXPECT_TRUE(Respuestas::instancia().contiene(Pregunta));

    EXPECT_EQ(db.valor("PRAGMA user_version").toInt(), BaseDatos::VersionActual);
    // The first format has no incident types, so the conversion creates the table with this one
    // row.
    EXPECT_EQ(db.valor("SELECT group_concat(Nombre || '/' || Uds) FROM TipoIncidencia").toString(),
              QStringLiteral("Hs Extra/Hs"));
    // one day row per shift with a comment, with that comment and no colour
    EXPECT_EQ(db.valor("SELECT group_concat(IdEmpleado || ':' || Dia || ':' || Notas || ':' || "
                       "ifnull(Color, '-'), '|') FROM (SELECT * FROM DiaEmple ORDER BY Dia)")
                  .toString(),
              QStringLiteral("1:45292:Cubre a Luis:-|1:45293:Sale antes:-"));
    EXPECT_FALSE(columna(db, "Turnos", "Notas"));
    // The ids, with the gap between 3 and 9, must survive the loss of the column Notas.
    EXPECT_EQ(
        db.valor("SELECT group_concat(IdTurno) FROM (SELECT IdTurno FROM Turnos ORDER BY IdTurno)")
            .toString(),
        QStringLiteral("1,2,3,9"));
    // The four fixed day types receive a colour. The worked type has none, which ifnull shows as
    // 0.
    EXPECT_EQ(db.valor("SELECT group_concat(ifnull(Color, 0)) FROM TiposDia").toString(),
              QStringLiteral("4259584,65535,16744703,4227327,0"));
    EXPECT_TRUE(columna(db, "Empleados", "Provincia"));
    // The view leaves out types 1 to 4. Shifts 1, 3 and 9 are of type 5, which has a single time
    // span, so three rows remain; shift 2 is a holiday.
    EXPECT_EQ(db.valor("SELECT count(*) FROM TurnosEmpleados").toInt(), 3);
    EXPECT_TRUE(BaseDatos::EsquemaEmpresaValido(db));
    // ids of shifts are never reused, and the foreign key now holds
    db.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (1, 45300, 1)");
    EXPECT_EQ(db.lastInsertId(), 10);
    // There is no employee 77, so the insert has to fail on the foreign key.
    EXPECT_THROW(db.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (77, 45300, 1)"),
                 KvError);

    // converted once: the next check asks nothing
    Respuestas::instancia().limpiar();
    EXPECT_TRUE(BaseDatos::ComprobarVersion(db));
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

TEST(VersionEmpresaTest, FirstFormatIsCompactedUnderTheWaitWindow) {
    const QString ruta =
        crear(QStringLiteral("holgada.kvn"),
              {EsquemaVersion1, Holgura,
               "INSERT INTO TiposDia (IdTipoDia, TipoDia, Nombre) VALUES (6, 'Z', 'Suelto')"});
    Database db(ruta);
    // Makes sure there is something to give back. With 4096-byte pages about four of the 3000
    // dropped rows fit in each, which leaves around 750 free pages.
    ASSERT_GT(paginasLibres(db), 500);
    EsperaVista espera;
    Respuestas::instancia().encolar(Msg::Yes);
    EXPECT_TRUE(BaseDatos::ComprobarVersion(db));

    // The compaction gives the connection up and opens it again, so it is checked before any
    // further query.
    ASSERT_TRUE(db.abierta());
    EXPECT_LT(paginasLibres(db), 50);
    // cleaned on the way: the worked type that nobody uses is gone
    EXPECT_EQ(db.valor("SELECT count(*) FROM TiposDia WHERE IdTipoDia = 6").toInt(), 0);
    EXPECT_EQ(BaseDatos::VersionEmpresa(db), BaseDatos::VersionActual);
    // The comments of shifts 1 and 9 became day rows, so the conversion ran on the compacted data.
    EXPECT_EQ(db.valor("SELECT count(*) FROM DiaEmple").toInt(), 2);
    EXPECT_TRUE(archivosDeTrabajo(QStringLiteral("holgada")).isEmpty());
    EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("compactar")));

    EXPECT_EQ(espera.textos, QStringList{TextoEspera});
    EXPECT_EQ(espera.cerradas, 1);
    ASSERT_FALSE(espera.valores.isEmpty());
    // each step of the conversion shows its own value, the seed row after 50
    const auto diez = std::find(espera.valores.begin(), espera.valores.end(), 10);
    EXPECT_EQ(QList<int>(diez, espera.valores.end()), (QList<int>{10, 15, 30, 50, 60, 70, 80, 90}));
}

TEST(VersionEmpresaTest, FailedCompactionDoesNotStopTheConversion) {
    // the compaction fails half-way
    ManejoFicheros::ponerInterruptor([](const QString& etapa) {
        // The function is called with the name of each stage and throws only at this one, so the
        // conversion that follows runs normally.
        if (etapa == QLatin1String("compactacion"))
            throw KvError(75, QStringLiteral("prueba"), QStringLiteral("fallo simulado"));
    });
    const QString ruta = version1();
    Database db(ruta);
    EsperaVista espera;
    Respuestas::instancia().encolar(Msg::Yes);
    // Compaction is an extra: its failure is reported, but the file is still converted and the
    // wait window closed once.
    EXPECT_TRUE(BaseDatos::ComprobarVersion(db));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Error al compactar")));
    ASSERT_TRUE(db.abierta());
    EXPECT_EQ(BaseDatos::VersionEmpresa(db), BaseDatos::VersionActual);
    EXPECT_EQ(espera.cerradas, 1);
    // The interruptor is global; left in place it would make compactions fail in later tests.
    ManejoFicheros::ponerInterruptor({});
}

TEST(VersionEmpresaTest, CipheredFileIsCompactedOnlyWithItsKey) {
    // The key is kept as UTF-8 bytes because Database takes it that way. ComprobarVersion takes it
    // as text, and the ñ checks that both forms lead to the same key.
    const QByteArray clave("Clave ñ 1");
    auto cifrada = [&](const QString& nombre) {
        const QString ruta = carpeta() + QLatin1Char('/') + nombre;
        QFile::remove(ruta);
        Database c(ruta, Database::Crear, clave);
        c.exec(EsquemaVersion1);
        c.exec(Holgura);
        return ruta;
    };
    {
        // key not known: converted without the compaction, nothing reported
        Database db(cifrada(QStringLiteral("sinclave.kvn")), Database::LecturaEscritura, clave);
        Respuestas::instancia().encolar(Msg::Yes);
        EXPECT_TRUE(BaseDatos::ComprobarVersion(db));
        // The free pages are still there, which proves that the compaction was skipped and not
        // merely silent.
        EXPECT_GT(paginasLibres(db), 500);
        EXPECT_EQ(BaseDatos::VersionEmpresa(db), BaseDatos::VersionActual);
        EXPECT_EQ(Respuestas::instancia().mostrados().size(), 1); // the question alone
    }
    {
        Database db(cifrada(QStringLiteral("conclave.kvn")), Database::LecturaEscritura, clave);
        Respuestas::instancia().limpiar();
        Respuestas::instancia().encolar(Msg::Yes);
        // An open connection is not enough for the compaction; it needs the key as an argument.
        // With it the free pages go and both employees are still readable.
        EXPECT_TRUE(BaseDatos::ComprobarVersion(db, QString::fromUtf8(clave)));
        ASSERT_TRUE(db.abierta());
        EXPECT_LT(paginasLibres(db), 50);
        EXPECT_EQ(BaseDatos::VersionEmpresa(db), BaseDatos::VersionActual);
        EXPECT_EQ(db.valor("SELECT count(*) FROM Empleados").toInt(), 2);
        EXPECT_EQ(Respuestas::instancia().mostrados().size(), 1);
    }
}

TEST(VersionEmpresaTest, SecondFormatGetsOnlyTheColoursAndTheProvince) {
    const QString ruta = version2();
    Database db(ruta);
    EsperaVista espera;
    Respuestas::instancia().encolar(Msg::Yes);
    EXPECT_TRUE(BaseDatos::ComprobarVersion(db));
    // neither compacted nor under the wait window
    EXPECT_TRUE(espera.textos.isEmpty());
    EXPECT_EQ(espera.cerradas, 0);
    // Still the two types the file came with: the seed row belongs to the step from the first
    // format, which this file does not go through.
    EXPECT_EQ(db.valor("SELECT count(*) FROM TipoIncidencia").toInt(), 2);
    EXPECT_EQ(db.valor("SELECT group_concat(Notas) FROM DiaEmple").toString(),
              QStringLiteral("Nota"));
    EXPECT_EQ(db.valor("SELECT Color FROM TiposDia WHERE IdTipoDia = 2").toInt(), 65535);
    EXPECT_TRUE(columna(db, "Empleados", "Provincia"));
    EXPECT_EQ(db.valor("PRAGMA user_version").toInt(), BaseDatos::VersionActual);
}

TEST(VersionEmpresaTest, DecliningLeavesTheFileUnchangedAndTheOpenReportsIt) {
    const QString ruta = version1();
    Database db(ruta);
    const QString antes = esquema(db);
    Respuestas::instancia().encolar(Msg::No);
    // This form adds the message with the path when the conversion does not take place.
    EXPECT_FALSE(BaseDatos::ComprobarVersionEmpresa(db, ruta));
    EXPECT_EQ(esquema(db), antes);
    // Zero is what SQLite gives for a file that was never stamped, so no part of the conversion
    // was recorded.
    EXPECT_EQ(db.valor("PRAGMA user_version").toInt(), 0);
    EXPECT_TRUE(
        Respuestas::instancia().contiene(QStringLiteral("No es posible convertir ") + ruta));
}

TEST(VersionEmpresaTest, CurrentFileIsTakenAsItIs) {
    EmpresaPrueba e;
    Database db(e.ruta());
    const QString antes = esquema(db);
    EXPECT_EQ(BaseDatos::VersionEmpresa(db), BaseDatos::VersionActual);
    EXPECT_TRUE(BaseDatos::ComprobarVersion(db));
    // Equal schema text and no message: a current file is neither changed nor asked about.
    EXPECT_EQ(esquema(db), antes);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

TEST(VersionEmpresaTest, FilesThatAreNotCompanyFilesAreRefusedWithoutAQuestion) {
    // Each of these files has one of the two tables Empleados and TiposDia and lacks the other;
    // one alone does not make a company file.
    const QString sinTipos = crear(QStringLiteral("sintipos.kvn"),
                                   {"CREATE TABLE Empleados (IdEmpleado INTEGER PRIMARY KEY)"});
    const QString sinEmpleados =
        crear(QStringLiteral("sinempleados.kvn"), {"CREATE TABLE TiposDia (IdTipoDia INTEGER)"});
    for (const QString& ruta : {sinTipos, sinEmpleados}) {
        Database db(ruta);
        EXPECT_FALSE(BaseDatos::ComprobarVersion(db)) << ruta.toStdString();
    }
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());

    const QString texto = carpeta() + QStringLiteral("/texto.kvn");
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Longer than the 16-byte signature that opens an SQLite file, so it is refused for its
    // content and not for being too short.
    f.write("Esto no es una base de datos, solo texto que ocupa mas de dieciseis bytes.");
    f.close();
    EXPECT_FALSE(BaseDatos::EsArchivoSQLite(texto));
    EXPECT_FALSE(BaseDatos::ComprobarVersionArchivo(texto));
    EXPECT_FALSE(BaseDatos::ComprobarVersionArchivo(sinTipos));
    // One message for each call to ComprobarVersionArchivo. EsArchivoSQLite and the earlier calls
    // to ComprobarVersion showed none.
    EXPECT_EQ(Respuestas::instancia().mostrados().size(), 2);
    EXPECT_TRUE(
        Respuestas::instancia().contiene(QStringLiteral("No es posible convertir ") + texto));
}

TEST(VersionEmpresaTest, ForeignSchemaIsRefused) {
    const char* const ajenos[] = {
        "CREATE TABLE Clientes (Id INTEGER)",
        "CREATE TRIGGER t AFTER INSERT ON Turnos BEGIN DELETE FROM Empleados; END",
        "CREATE VIEW Otra AS SELECT 1",
        "CREATE INDEX idxRaro ON sqlite_master (name)",
    };
    for (const char* sql : ajenos) {
        // A new company for each case, so that one foreign object cannot hide that the next is
        // accepted.
        EmpresaPrueba e;
        Database db(e.ruta());
        try {
            db.exec(sql);
        } catch (const KvError&) {
            // SQLite does not allow an index on its own schema table, so that case ends here with
            // nothing left to check.
            continue; // the engine itself refuses this object
        }
        SCOPED_TRACE(sql);
        EXPECT_FALSE(BaseDatos::EsquemaEmpresaValido(db));
        EXPECT_FALSE(BaseDatos::ComprobarVersionEmpresa(db, e.ruta()));
    }
    EmpresaPrueba e;
    Database db(e.ruta());
    try {
        db.exec("CREATE VIRTUAL TABLE Festivos2 USING fts4(texto)");
    } catch (const KvError&) {
        // Virtual tables depend on how the engine was built. Without the module there is no such
        // schema to refuse.
        GTEST_SKIP() << "no virtual table module in this engine";
    }
    EXPECT_FALSE(BaseDatos::EsquemaEmpresaValido(db));
}

TEST(VersionEmpresaTest, FailureInAConversionStepLeavesTheFileAsItWas) {
    // a comment on a shift of an employee that does not exist: its day row
    // cannot be made, so the whole step fails
    const QString ruta = crear(QStringLiteral("huerfano.kvn"),
                               {EsquemaVersion1, "INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia, "
                                                 "Notas) VALUES (55, 45294, 5, 'Huérfano')"});
    Database db(ruta);
    // Schema and rows are both recorded, since a half-done step could keep the tables and still
    // lose data.
    const QString antes = esquema(db);
    const QString filas = datos(db);
    EsperaVista espera;
    Respuestas::instancia().encolar(Msg::Yes);
    // ComprobarVersion lets the error out; ComprobarVersionEmpresa, used at the end, turns the
    // same failure into false.
    EXPECT_THROW(BaseDatos::ComprobarVersion(db), KvError);
    ASSERT_TRUE(db.abierta()); // given back by the compaction
    EXPECT_EQ(esquema(db), antes);
    // The rows match although the file was compacted before the failing step: compaction changes
    // the layout, not these data.
    EXPECT_EQ(datos(db), filas);
    EXPECT_EQ(espera.textos.size(), 1);
    EXPECT_EQ(espera.cerradas, 1); // unloaded on the failure
    EXPECT_EQ(db.valor("PRAGMA user_version").toInt(), 0);
    // The comments of shifts 1 and 9 and the orphan's are all still in Turnos.
    EXPECT_EQ(db.valor("SELECT count(*) FROM Turnos WHERE length(Notas) > 0").toInt(), 3);
    // The failed step must be rolled back completely; a transaction left open would block the
    // second attempt below.
    EXPECT_FALSE(db.enTransaccion());

    // the open sequence's form reports it and leaves the file alone as well
    Respuestas::instancia().encolar(Msg::Yes);
    EXPECT_FALSE(BaseDatos::ComprobarVersionEmpresa(db, ruta));
    EXPECT_EQ(esquema(db), antes);
}

TEST(VersionEmpresaTest, StampedIntermediateVersionResumesFromThere) {
    const QString ruta = version2();
    {
        Database db(ruta);
        // Stamps the file as the second format, which its tables also show. The conversion has to
        // go on from 2 to the current version.
        db.exec("PRAGMA user_version = 2");
    }
    Database db(ruta);
    EXPECT_EQ(BaseDatos::VersionEmpresa(db), 2);
    Respuestas::instancia().encolar(Msg::Yes);
    EXPECT_TRUE(BaseDatos::ComprobarVersion(db));
    EXPECT_EQ(BaseDatos::VersionEmpresa(db), BaseDatos::VersionActual);
}

// The stamp is not what tells the format: a file stamped current that lacks
// the shift-type colours is of the older format and is converted.
TEST(VersionEmpresaTest, StampedCurrentFileWithoutColoursIsOfTheOlderFormat) {
    const QString ruta = version2();
    {
        Database db(ruta);
        // The stamp claims the current version while TiposDia still lacks its colours.
        db.exec("PRAGMA user_version = 3");
    }
    Database db(ruta);
    // The missing column outweighs the stamp; going by the stamp alone, the file would be taken as
    // current and the question never asked.
    EXPECT_EQ(BaseDatos::VersionEmpresa(db), 2);
    Respuestas::instancia().encolar(Msg::Yes);
    EXPECT_TRUE(BaseDatos::ComprobarVersion(db));
    EXPECT_TRUE(Respuestas::instancia().contiene(Pregunta));
    EXPECT_TRUE(columna(db, "TiposDia", "Color"));
}

TEST(VersionEmpresaTest, NewerFormatIsNotTaken) {
    EmpresaPrueba e;
    Database db(e.ruta());
    // A stamp above the current version marks a format this program does not know. There is
    // nothing to convert, so the file is refused without a question or a message.
    db.exec("PRAGMA user_version = 99");
    EXPECT_FALSE(BaseDatos::ComprobarVersion(db));
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

} // namespace
