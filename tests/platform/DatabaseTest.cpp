#include "EntornoPrueba.h"
#include "platform/Backup.h"
#include "platform/Database.h"
#include "platform/DbError.h"
#include "platform/Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <gtest/gtest.h>

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ruta = EntornoPrueba::carpetaPrueba() + QStringLiteral("/prueba.kvn");
        db.abrir(ruta, Database::Crear);
        db.exec("CREATE TABLE P (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT NOT NULL UNIQUE);"
                "CREATE TABLE H (Id INTEGER PRIMARY KEY, IdP INTEGER NOT NULL REFERENCES P(Id))");
    }
    QString ruta;
    Database db;
};

TEST_F(DatabaseTest, BoundTextIsStoredAsTyped) {
    const QString raro = QStringLiteral("O'Brien; DROP TABLE P; --\"");
    db.prepare("INSERT INTO P (Nombre) VALUES (?)").bindAll(raro).exec();
    Statement s = db.prepare("SELECT Nombre FROM P WHERE Nombre = ?");
    s.bind(1, raro);
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getText(0), raro);
}

TEST_F(DatabaseTest, EngineFailuresMapToTheNumbersCallersTest) {
    db.prepare("INSERT INTO P (Nombre) VALUES ('a')").exec();
    EXPECT_EQ(numeroDeError([&] { db.prepare("INSERT INTO P (Nombre) VALUES ('a')").exec(); }),
              DbCodigo::Duplicado);
    EXPECT_EQ(numeroDeError([&] { db.prepare("INSERT INTO P (Nombre) VALUES (NULL)").exec(); }),
              DbCodigo::ValorRequerido);
    EXPECT_EQ(numeroDeError([&] { db.prepare("INSERT INTO H (IdP) VALUES (999)").exec(); }),
              DbCodigo::RegistroRelacionado);
}

TEST_F(DatabaseTest, SavepointNestsInsideATransactionAndRollsBackAlone) {
    Transaction t(db);
    db.prepare("INSERT INTO P (Nombre) VALUES ('fuera')").exec();
    {
        Savepoint sp(db);
        db.prepare("INSERT INTO P (Nombre) VALUES ('dentro')").exec();
        // not committed: rolled back to its start
    }
    t.commit();
    EXPECT_EQ(db.valor("SELECT group_concat(Nombre) FROM P").toString(), QStringLiteral("fuera"));
}

TEST_F(DatabaseTest, CachedStatementIsResetForTheNextUse) {
    db.prepare("INSERT INTO P (Nombre) VALUES ('x'), ('y')").exec();
    for (int i = 0; i < 3; ++i) {
        auto s = db.cached("SELECT count(*) FROM P WHERE Nombre <> ?");
        s->bind(1, QStringLiteral("x"));
        ASSERT_TRUE(s->step());
        EXPECT_EQ(s->getInt(0), 1);
    }
}

TEST_F(DatabaseTest, EncryptedFileNeedsItsKey) {
    const QString cifrada = EntornoPrueba::carpetaPrueba() + QStringLiteral("/cifrada.kvn");
    {
        Database c(cifrada, Database::Crear, QByteArray("secreto"));
        c.exec("CREATE TABLE T (v TEXT); INSERT INTO T VALUES ('dato')");
    }
    QFile f(cifrada);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
    f.close();
    EXPECT_EQ(numeroDeError([&] { Database c(cifrada, Database::LecturaEscritura); }),
              DbCodigo::ClaveIncorrecta);
    EXPECT_EQ(numeroDeError([&] { Database c(cifrada, Database::LecturaEscritura, QByteArray("otra")); }),
              DbCodigo::ClaveIncorrecta);
    Database c(cifrada, Database::LecturaEscritura, QByteArray("secreto"));
    EXPECT_EQ(c.valor("SELECT v FROM T").toString(), QStringLiteral("dato"));
}

TEST_F(DatabaseTest, BackupCopiesALiveDatabaseAndChecksIt) {
    db.prepare("INSERT INTO P (Nombre) VALUES ('copiado')").exec();
    const QString destino = EntornoPrueba::carpetaPrueba() + QStringLiteral("/copia.kvn");
    Backup::copiarAArchivo(db, destino);
    Database c(destino, Database::SoloLectura);
    EXPECT_EQ(c.valor("SELECT Nombre FROM P").toString(), QStringLiteral("copiado"));
    EXPECT_TRUE(Backup::integro(c));
}

// The progress shown during the copy lets events run: a write through the
// same connection then must reach the copy, and the copy stays whole.
TEST_F(DatabaseTest, BackupTakesAWriteMadeWhileItsProgressIsShown) {
    db.prepare("INSERT INTO P (Nombre) VALUES ('antes')").exec();
    const QString destino = QFileInfo(ruta).absolutePath() + QStringLiteral("/durante.kvn");
    bool escrito = false;
    Backup::copiarAArchivo(db, destino, {}, [&](int, int) {
        if (std::exchange(escrito, true)) return;
        db.prepare("INSERT INTO P (Nombre) VALUES ('durante')").exec();
    });
    ASSERT_TRUE(escrito);
    Database c(destino, Database::SoloLectura);
    EXPECT_EQ(c.valor("SELECT group_concat(Nombre) FROM (SELECT Nombre FROM P ORDER BY Nombre)")
                  .toString(),
              QStringLiteral("antes,durante"));
    EXPECT_TRUE(Backup::integro(c));
    EXPECT_EQ(db.valor("SELECT count(*) FROM P WHERE Nombre = 'durante'").toInt(), 1);
}

// True when /proc/locks shows an advisory lock of this process on `archivo`.
bool procesoTieneCerrojo(const QString& archivo) {
    struct stat st {};
    if (::stat(QFile::encodeName(archivo).constData(), &st) != 0) return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return false;
    const QString pid = QString::number(::getpid());
    const QString inodo = QStringLiteral(":%1").arg(quint64(st.st_ino));
    for (const QByteArray& linea : locks.readAll().split('\n')) {
        const QStringList c = QString::fromLatin1(linea).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "1: POSIX  ADVISORY  READ 1234 fd:01:5678 1073741824 1073741825"
        if (c.size() >= 6 && c.at(4) == pid && c.at(5).endsWith(inodo)) return true;
    }
    return false;
}

// The byte copy reads the company beside the engine: the engine's own locks on
// the file, held by another connection's read, are still there after it.
TEST_F(DatabaseTest, TheByteCopyLeavesTheEnginesLocksInPlace) {
    db.prepare("INSERT INTO P (Nombre) VALUES ('uno')").exec();
    Database lector(ruta, Database::SoloLectura);
    lector.exec("BEGIN");
    ASSERT_EQ(lector.valor("SELECT count(*) FROM P").toInt(), 1);
    ASSERT_TRUE(procesoTieneCerrojo(ruta));
    const QString destino = QFileInfo(ruta).absolutePath() + QStringLiteral("/copia.kvn");
    Backup::copiarAArchivo(db, destino, {}, {});
    EXPECT_TRUE(procesoTieneCerrojo(ruta));
    lector.exec("COMMIT");
    Database c(destino, Database::SoloLectura);
    EXPECT_EQ(c.valor("SELECT count(*) FROM P").toInt(), 1);
}

TEST_F(DatabaseTest, MissingFileIsNotCreatedWhenOpeningForWrite) {
    const QString falta = EntornoPrueba::carpetaPrueba() + QStringLiteral("/no.kvn");
    EXPECT_EQ(numeroDeError([&] { Database c(falta); }), DbCodigo::ArchivoNoEncontrado);
    EXPECT_FALSE(QFile::exists(falta));
}

// A file another tool left in WAL mode kept its side files: a writing
// connection brings it back to one file; a read-only one leaves it alone.
TEST_F(DatabaseTest, WritingOpenPutsTheFileBackInRollbackJournalMode) {
    const QString wal = EntornoPrueba::carpetaPrueba() + QStringLiteral("/wal.kvn");
    {
        Database db(wal, Database::Crear);
        db.exec("PRAGMA journal_mode = WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1)");
    }
    {
        Database lectura(wal, Database::SoloLectura);
        EXPECT_EQ(lectura.valor("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
    }
    {
        Database db(wal);
        EXPECT_EQ(db.valor("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
        db.exec("INSERT INTO t VALUES (2)");
    }
    EXPECT_FALSE(QFile::exists(wal + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(wal + QStringLiteral("-shm")));
    Database db(wal, Database::SoloLectura);
    EXPECT_EQ(db.valor("SELECT count(*) FROM t").toInt(), 2);
}

} // namespace
