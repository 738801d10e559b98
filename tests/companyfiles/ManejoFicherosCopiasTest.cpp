#include "ArchivosEmpresaPrueba.h"
#include "EmpresaPrueba.h"
#include "LectoresExternos.h"
#include "platform/Backup.h"
#include "platform/ExportacionCifrada.h"
#include "platform/Statement.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <sqlcipher/sqlite3.h>

using namespace ManejoFicheros;

namespace {

// A database made to meet the edges of the b-tree format: payloads that
// overflow in tables and in indexes, every kind of value, empty tables,
// multi-column, unique, descending and collated indexes, a table without
// rowid, rowids at both ends of their range, views, triggers, an index
// several levels deep and a schema of many pages. Without `espanol` no
// collation of the program's is named (the engine's client then checks it).
void crearConBordes(const QString& ruta, int pagina, bool espanol = true) {
    Database db(ruta, Database::Crear);
    db.exec(QStringLiteral("PRAGMA page_size = %1").arg(pagina));
    db.exec("PRAGMA application_id = 1234567");
    db.exec("PRAGMA user_version = 42");
    db.exec("BEGIN");
    db.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, texto TEXT%1, "
                           "dato BLOB, r REAL, n INTEGER)")
                .arg(espanol ? QStringLiteral(" COLLATE ES") : QString()));
    db.exec("CREATE INDEX t_texto ON t (texto)");
    db.exec("CREATE INDEX t_varias ON t (n DESC, r, dato)");
    db.exec("CREATE UNIQUE INDEX t_unico ON t (id, n)");
    Statement fila = db.prepare("INSERT INTO t (texto, dato, r, n) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < 3000; ++i) {
        const int largo = i % 97 == 0 ? 100000 - i : i % 13 == 0 ? 2000 + i : i % 50;
        if (i % 11 == 0)
            fila.bind(1, nullptr);
        else
            fila.bind(1, QStringLiteral("Ñu %1 ").arg(i % 400) + QString(largo, QChar(u'a' + i % 26)));
        if (i % 7 == 0)
            fila.bind(2, nullptr);
        else
            fila.bind(2, QByteArray(i % 17 == 0 ? 5000 + i : i % 40, char(i % 251)));
        fila.bind(3, i % 5 == 0 ? QVariant() : QVariant(i * -1.25e-3));
        fila.bind(4, i % 3 == 0 ? qint64(-i) * 1000000000000LL : qint64(i) * 4294967296LL);
        fila.exec();
        fila.reset();
    }
    db.exec("DELETE FROM t WHERE id % 9 = 4");
    db.exec("CREATE TABLE vacia (x, y)");
    db.exec("CREATE INDEX vacia_x ON vacia (x)");
    db.exec("CREATE TABLE sinrowid (k TEXT PRIMARY KEY, v) WITHOUT ROWID");
    db.exec("INSERT INTO sinrowid SELECT 'k' || id, texto FROM t WHERE id % 3 = 0");
    db.exec("CREATE TABLE extremos (x)");
    db.exec("INSERT INTO extremos (rowid, x) VALUES (-9223372036854775808, 'min'), (-1, -1), "
            "(0, 0), (9223372036854775807, 'max')");
    db.exec("CREATE TABLE hondo (a TEXT)");
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO hondo SELECT printf('%08d', (i * 7919) % 20000) || hex(zeroblob(96)) FROM n");
    db.exec("CREATE INDEX hondo_a ON hondo (a)");
    for (int i = 0; i < 150; ++i)
        db.exec(QStringLiteral("CREATE TABLE extra_%1 (columna_de_nombre_largo_a INTEGER, "
                               "columna_de_nombre_largo_b TEXT, columna_c)")
                    .arg(i));
    db.exec("CREATE VIEW vista AS SELECT id, texto FROM t WHERE n < 0");
    db.exec("CREATE TRIGGER disparo AFTER INSERT ON vacia BEGIN "
            "INSERT INTO extremos (x) VALUES (NEW.x); END");
    db.exec("COMMIT");
    db.exec("ANALYZE");
}

void crearSinTablasPropias(const QString& ruta) {
    Database db(ruta, Database::Crear);
    db.exec("PRAGMA user_version = 7");
}

// Schema rows that fill a page but not page 1 beside the file header (of
// `tablas` tables, `largo` characters of columns each).
void crearEsquemaJusto(const QString& ruta, int tablas, int largo) {
    Database db(ruta, Database::Crear);
    for (int i = 0; i < tablas; ++i) {
        db.exec(QStringLiteral("CREATE TABLE t%1 (c_%2 TEXT)").arg(i).arg(QString(largo, QLatin1Char('x'))));
        db.exec(QStringLiteral("INSERT INTO t%1 VALUES ('fila %1')").arg(i));
    }
}

// The sources the writer leaves to the engine's export.
void crearConAutoVacio(const QString& ruta) {
    Database db(ruta, Database::Crear);
    db.exec("PRAGMA auto_vacuum = FULL");
    db.exec("CREATE TABLE a (x)");
    db.exec("INSERT INTO a VALUES (1), ('dos'), (zeroblob(3000))");
}

void crearConVirtual(const QString& ruta) {
    Database db(ruta, Database::Crear);
    db.exec("CREATE VIRTUAL TABLE textos USING fts4 (x)");
    db.exec("INSERT INTO textos VALUES ('uno dos'), ('tres')");
}

struct FuenteCopia {
    const char* nombre;
    std::function<void(const QString& ruta)> crear;
    const char* clave;
    bool propia; // written by ExportacionCifrada (else the engine's export)
};

class ExportarCifrada : public ArchivosEmpresa, public ::testing::WithParamInterface<FuenteCopia> {};

// The schema and rows as the engine's client dumps them (with the file's
// user version, and its application id when `todo`); sorted when `ordenar`.
std::string volcadoCliente(const QString& ruta, const QString& clave, bool exacto) {
    QStringList previos;
    if (!clave.isEmpty()) previos << QStringLiteral("PRAGMA key = \"%1\";").arg(clave);
    QStringList lineas =
        LectoresExternos::ejecutar(
            QStringLiteral("sqlcipher"),
            QStringList{ruta} + previos +
                QStringList{exacto ? QStringLiteral("PRAGMA user_version; PRAGMA application_id;")
                                   : QStringLiteral("PRAGMA user_version;"),
                            QStringLiteral(".dump")})
            .split(QLatin1Char('\n'));
    if (!exacto) lineas.sort();
    return lineas.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// The encrypted copy holds exactly the source: the engine's client dumps the
// same schema text and rows (ids, sequences, statistics) and the same
// version numbers from both, and the engine finds the copy whole; the
// sources the b-tree writer leaves to the engine's export come out whole too.
TEST_P(ExportarCifrada, LaCopiaCifradaGuardaLoMismoQueElOrigen) {
    if (QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty())
        GTEST_SKIP() << "sin sqlcipher";
    const FuenteCopia& caso = GetParam();
    const QString origen = carpeta + QStringLiteral("/origen.kvn");
    const QString copia = carpeta + QStringLiteral("/copia.kvn");
    caso.crear(origen);
    const QByteArray clave = ClaveSegura(QString::fromUtf8(caso.clave)).bytes();
    {
        Database db(origen);
        {
            ExportacionCifrada propia(db, clave);
            EXPECT_EQ(propia.posible(), caso.propia);
        }
        ExportarEmpresa(db, copia, clave);
        EXPECT_FALSE(db.enTransaccion());
    }
    ASSERT_FALSE(cabeceraSQLite(copia));
    {
        Database db(copia, Database::SoloLectura, clave);
        EXPECT_TRUE(Backup::integro(db));
        EXPECT_EQ(db.valor("PRAGMA page_size").toInt(), 1024);
        EXPECT_EQ(db.valor("PRAGMA page_count").toLongLong() * 1024, QFileInfo(copia).size());
    }
    // The engine's export does not keep the application id, nor the order of
    // the schema's rows.
    const std::string antes = volcadoCliente(origen, {}, caso.propia);
    ASSERT_GT(antes.size(), 40u);
    EXPECT_EQ(volcadoCliente(copia, QString::fromUtf8(caso.clave), caso.propia), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Fuentes, ExportarCifrada,
    ::testing::Values(
        FuenteCopia{"Ejemplo", [](const QString& r) { QFile::copy(EmpresaPrueba::crearEjemplo(), r); },
             "Ajo-7", true},
        FuenteCopia{"Bordes4K", [](const QString& r) { crearConBordes(r, 4096); }, "Ñandú 2", true},
        FuenteCopia{"Bordes512", [](const QString& r) { crearConBordes(r, 512); }, "k", true},
        FuenteCopia{"Bordes64K", [](const QString& r) { crearConBordes(r, 65536); }, "Cebolla 3", true},
        FuenteCopia{"EsquemaBajoPaginaUno", [](const QString& r) { crearEsquemaJusto(r, 3, 260); },
                    "k", true},
        FuenteCopia{"EsquemaDeUnaFilaLarga", [](const QString& r) { crearEsquemaJusto(r, 1, 900); },
                    "k", true},
        FuenteCopia{"SinTablas", crearSinTablasPropias, "k", true},
        FuenteCopia{"AutoVacio", crearConAutoVacio, "k", false},
        FuenteCopia{"Virtual", crearConVirtual, "k", false},
        FuenteCopia{"ClaveEnBruto", [](const QString& r) { crearConBordes(r, 4096); },
             "x'0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20'", false}),
    [](const ::testing::TestParamInfo<FuenteCopia>& i) { return std::string(i.param.nombre); });

// A damaged company whose b-tree points back into itself: the writer does
// not follow it round, and the engine's export then reports the damage.
TEST_F(ArchivosEmpresa, UnArbolQueApuntaASiMismoNoSeSigueEnCirculo) {
    const QString origen = carpeta + QStringLiteral("/danada.kvn");
    qint64 raiz = 0;
    {
        Database db(origen, Database::Crear);
        db.exec("CREATE TABLE hondo (a TEXT)");
        db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                "INSERT INTO hondo SELECT hex(randomblob(100)) FROM n");
        raiz = db.valor("SELECT rootpage FROM sqlite_master WHERE name = 'hondo'").toLongLong();
    }
    {
        // The root's rightmost child becomes the root itself.
        QFile f(origen);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 pagina = 4096;
        ASSERT_TRUE(f.seek((raiz - 1) * pagina));
        ASSERT_EQ(f.read(1).at(0), char(0x05)); // an interior page of a table
        ASSERT_TRUE(f.seek((raiz - 1) * pagina + 8));
        const char numero[4] = {char(raiz >> 24), char(raiz >> 16), char(raiz >> 8), char(raiz)};
        f.write(numero, 4);
    }
    Database db(origen);
    EXPECT_ANY_THROW(ExportarEmpresa(db, carpeta + QStringLiteral("/copia.kvn"), "k"));
    EXPECT_FALSE(db.enTransaccion());
}

namespace {

constexpr unsigned kByteBloqueoMotor = 0x40000000u; // the engine's own, 1 GiB

// The engine's pending byte (and so its lock page) moved for the life of the
// object, in this process; back at 1 GiB afterwards.
class ByteBloqueoMovido {
public:
    explicit ByteBloqueoMovido(unsigned byte) { sqlite3_test_control(SQLITE_TESTCTRL_PENDING_BYTE, byte); }
    ~ByteBloqueoMovido() { sqlite3_test_control(SQLITE_TESTCTRL_PENDING_BYTE, kByteBloqueoMotor); }
    ByteBloqueoMovido(const ByteBloqueoMovido&) = delete;
    ByteBloqueoMovido& operator=(const ByteBloqueoMovido&) = delete;
};

// What the stock client answers on the encrypted file `ruta`, run with the
// engine's pending byte at `byte`.
QString clienteConBloqueo(const QString& ruta, const QString& clave, unsigned byte,
                          const QStringList& ordenes) {
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KV_BYTE_BLOQUEO_SO));
    entorno.insert(QStringLiteral("KV_BYTE_BLOQUEO"), QString::number(byte));
    p.setProcessEnvironment(entorno);
    p.start(QStringLiteral("sqlcipher"),
            QStringList{ruta, QStringLiteral("PRAGMA key = \"%1\";").arg(clave)} + ordenes);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace

// The engine never stores anything in the page of its lock bytes (1 GiB into
// the file): the encrypted copy steps over it wherever it falls, in a tree's
// block or among the schema's own pages. The lock page is moved into a small
// company here, in this process and in the stock client alike; the copy
// passes the engine's check and the stock client's, and dumps as its source.
TEST_F(ArchivosEmpresa, LaCopiaCifradaSaltaLaPaginaDeBloqueoDelMotor) {
    if (QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty())
        GTEST_SKIP() << "sin sqlcipher";
    const QByteArray clave = ClaveSegura(QStringLiteral("Ñandú 2")).bytes();
    // The copy as long as it is with the lock page out of reach.
    qint64 paginas = 0;
    {
        const QString origen = carpeta + QStringLiteral("/lejos.kvn");
        const QString copia = carpeta + QStringLiteral("/lejos-copia.kvn");
        crearConBordes(origen, 4096, false);
        Database db(origen);
        ExportarEmpresa(db, copia, clave);
        paginas = QFileInfo(copia).size() / 1024;
    }
    ASSERT_GT(paginas, 4000);
    const std::string volcado = volcadoCliente(carpeta + QStringLiteral("/lejos.kvn"), {}, true);
    struct Caso {
        const char* donde;
        qint64 pagina; // the lock page of the copy
    };
    // The schema's pages are written last, the trees' blocks before them.
    const Caso casos[] = {{"en un bloque de un arbol", paginas / 2 + 7}, {"entre las paginas del esquema", paginas - 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.donde);
        const unsigned byte = unsigned(c.pagina - 1) * 1024u;
        const QString origen = carpeta + QStringLiteral("/origen.kvn");
        const QString copia = carpeta + QStringLiteral("/copia.kvn");
        BorrarBaseDatos(origen);
        {
            const ByteBloqueoMovido movido(byte);
            crearConBordes(origen, 4096, false);
            {
                Database db(origen);
                ExportarEmpresa(db, copia, clave);
            }
            Database db(copia, Database::SoloLectura, clave);
            EXPECT_TRUE(Backup::integro(db));
            EXPECT_EQ(db.valor("PRAGMA page_count").toLongLong(), paginas + 1);
        }
        EXPECT_EQ(QFileInfo(copia).size(), (paginas + 1) * 1024);
        // Never written: a hole of zeros.
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(f.seek(byte));
        EXPECT_EQ(f.read(1024), QByteArray(1024, '\0'));
        f.close();
        EXPECT_EQ(clienteConBloqueo(copia, QStringLiteral("Ñandú 2"), byte,
                                    {QStringLiteral("PRAGMA integrity_check;")})
                      .trimmed()
                      .toStdString(),
                  "ok");
        // (The client does take the moved byte: at 1 GiB that page is one
        // the file leaves unused.)
        EXPECT_NE(clienteConBloqueo(copia, QStringLiteral("Ñandú 2"), kByteBloqueoMotor,
                                    {QStringLiteral("PRAGMA integrity_check;")})
                      .trimmed()
                      .toStdString(),
                  "ok");
        // The same schema and rows as the source.
        QStringList lineas = clienteConBloqueo(copia, QStringLiteral("Ñandú 2"), byte,
                                               {QStringLiteral("PRAGMA user_version; PRAGMA application_id;"),
                                                QStringLiteral(".dump")})
                                 .split(QLatin1Char('\n'));
        EXPECT_EQ(lineas.join(QLatin1Char('\n')).toStdString(), volcado);
    }
}
