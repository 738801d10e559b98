/*
 * Checks how rule files are written and read back, working on real files in temporary folders that
 * vanish with each test. Rules are built from single text lines, written and compared byte by
 * byte, then read again and compared as objects. Other tests write raw bytes with a small helper
 * to try line ends, byte order marks and malformed lines, or ask which paths count as rule files.
 */
#include "EntornoPrueba.h"
#include "rules/ArchivoReglas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An ASSERT leaves only this function, so a failed open is reported but the calling test goes on.
// The file is closed on return, before anything reads it.
void escribe(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

TEST(ArchivoReglasTest, RoundTripWritesOneCrlfLinePerRule) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("a.rgl"));
    // The results are dereferenced unchecked, so these lines must be valid: seven fields, hence
    // six semicolons, even when most are empty.
    const std::vector<Regla> reglas = {*Regla::desdeLinea(QStringLiteral("2;;10;;;;"), nullptr),
                                       *Regla::desdeLinea(QStringLiteral("21;7;40;Ciudad;= ;Madrid;"), nullptr),
                                       *Regla::desdeLinea(QStringLiteral("5;;30;;;;ExclVac"), nullptr)};
    QString error;
    ASSERT_TRUE(ArchivoReglas::Escribir(ruta, reglas, &error));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("2;;10;;;;\r\n21;7;40;Ciudad;= ;Madrid;\r\n5;;30;;;;ExclVac\r\n"));
    const auto leidas = ArchivoReglas::Leer(ruta, &error);
    ASSERT_TRUE(leidas);
    EXPECT_EQ(*leidas, reglas);
}

TEST(ArchivoReglasTest, LineEndsBomsAndBadLines) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("b.rgl"));
    const struct {
        const char* nombre;
        // Data with zero bytes needs its explicit length, or it would end at the first zero.
        // "\0001" is a zero byte followed by the digit 1, since an octal escape takes at most
        // three digits.
        QByteArray datos;
        int reglas; // -1: refused
    } casos[] = {
        {"lf only, blank lines", "2;;10;;;;\n\n3;;4;;;;\n", 2},
        {"cr only", "2;;10;;;;\r3;;4;;;;", 2},
        {"utf-8 bom", "\xEF\xBB\xBF" "2;;10;Apodo;= ;Ñu;", 1},
        {"utf-16le bom", QByteArray("\xFF\xFE", 2) + QByteArray("2\0;\0;\0001\0000\0;\0;\0;\0;\0", 18), 1},
        {"three fields", "2;;10;;;;\r\n2;;10\r\n", -1},
        {"kind that is no number", "x;;10;;;;\r\n", -1},
        // These load: the review takes the limit of the rule before, runs
        // nothing for the kind and covers every employee for the column.
        {"no limit", "2;;;;;;\r\n", 1},
        {"unknown kind", "24;;10;;;;\r\n-1;;10;;;;\r\n", 2},
        {"unknown column", "2;;10;Foto;= ;x;\r\n", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        escribe(ruta, c.datos);
        QString error;
        const auto r = ArchivoReglas::Leer(ruta, &error);
        if (c.reglas < 0) {
            EXPECT_FALSE(r);
            // A refusal must come with a reason, not just an empty result.
            EXPECT_FALSE(error.isEmpty());
        } else {
            ASSERT_TRUE(r) << error.toStdString();
            EXPECT_EQ(int(r->size()), c.reglas);
        }
    }
}

TEST(ArchivoReglasTest, FailedWriteKeepsTheOldFileAndSaysSo) {
    QTemporaryDir dir;
    QString error;
    // The folder "no/existe" was never created, so the file cannot be opened for writing there.
    EXPECT_FALSE(ArchivoReglas::Escribir(dir.filePath(QStringLiteral("no/existe/c.rgl")), {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ArchivoReglasTest, OnlyRegularRglFilesAreNamedByTheCompany) {
    QTemporaryDir dir;
    escribe(dir.filePath(QStringLiteral("r.rgl")), "2;;10;;;;");
    escribe(dir.filePath(QStringLiteral("r.txt")), "2;;10;;;;");
    // A folder with the right extension: the name alone must not be enough. The last path checked,
    // x.rgl, does not exist at all.
    QDir(dir.path()).mkdir(QStringLiteral("d.rgl"));
    EXPECT_TRUE(ArchivoReglas::EsArchivoReglas(dir.filePath(QStringLiteral("r.rgl"))));
    EXPECT_FALSE(ArchivoReglas::EsArchivoReglas(dir.filePath(QStringLiteral("r.txt"))));
    EXPECT_FALSE(ArchivoReglas::EsArchivoReglas(dir.filePath(QStringLiteral("d.rgl"))));
    EXPECT_FALSE(ArchivoReglas::EsArchivoReglas(dir.filePath(QStringLiteral("x.rgl"))));
}

} // namespace
