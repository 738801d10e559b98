/*
 * Checks the path helpers of ManejoFicheros: two tests compare strings alone and touch no file,
 * while the third creates real files in a test folder and asks what exists there.
 */
#include "companyfiles/ManejoFicherosRutas.h"
#include "EntornoPrueba.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(ManejoFicherosRutasTest, NameWithoutExtension) {
    // The extension starts at the last dot of the last path component: "Taller.copia.kvn" loses
    // just ".kvn", the dot in "/docs.2024/Taller" belongs to the folder, and ".kvn" stays whole
    // because nothing precedes its dot.
    const struct {
        const char* ruta;
        const char* nombre;
    } casos[] = {
        {"/docs/Taller.kvn", "Taller"},
        {"Taller.copia.kvn", "Taller.copia"},
        {"/docs.2024/Taller", "Taller"},
        {"/docs/.kvn", ".kvn"},
        {"", ""},
        {"Taller", "Taller"},
        {"/docs/", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ManejoFicheros::NombreSinExtension(QString::fromUtf8(c.ruta)),
                  QString::fromUtf8(c.nombre))
            << c.ruta;
}

TEST(ManejoFicherosRutasTest, FileName) {
    EXPECT_EQ(ManejoFicheros::NombreFichero(QStringLiteral("/docs/Taller.kvn")),
              QStringLiteral("Taller.kvn"));
    EXPECT_EQ(ManejoFicheros::NombreFichero(QStringLiteral("Taller.kvn")),
              QStringLiteral("Taller.kvn"));
    // QString's == treats null and empty as equal, so either result passes.
    EXPECT_EQ(ManejoFicheros::NombreFichero(QString()), QString());
}

TEST(ManejoFicherosRutasTest, FilesAndFolders) {
    const QString dir = EntornoPrueba::carpetaPrueba();
    // The temporary QFile closes at the end of the statement, leaving an empty file behind.
    QFile(dir + QStringLiteral("/visible.kvn")).open(QIODevice::WriteOnly);
    QFile(dir + QStringLiteral("/.oculta.kvn")).open(QIODevice::WriteOnly);
    QFile solo(dir + QStringLiteral("/lectura.kvn"));
    solo.open(QIODevice::WriteOnly);
    solo.close();
    // Permissions change after creation, since a file already read-only could not be opened for
    // writing.
    solo.setPermissions(QFileDevice::ReadOwner);

    EXPECT_TRUE(ManejoFicheros::ExisteArchivo(dir + QStringLiteral("/visible.kvn")));
    EXPECT_TRUE(ManejoFicheros::ExisteArchivo(dir + QStringLiteral("/lectura.kvn")));
    EXPECT_FALSE(ManejoFicheros::ExisteArchivo(dir + QStringLiteral("/.oculta.kvn")));
    EXPECT_FALSE(ManejoFicheros::ExisteArchivo(dir)); // a folder is not a file
    EXPECT_FALSE(ManejoFicheros::ExisteArchivo(QString()));
    EXPECT_TRUE(ManejoFicheros::ExisteCarpeta(dir));
    EXPECT_FALSE(ManejoFicheros::ExisteCarpeta(dir + QStringLiteral("/visible.kvn")));
    EXPECT_FALSE(ManejoFicheros::ExisteCarpeta(QStringLiteral("   ")));
    EXPECT_FALSE(ManejoFicheros::ExisteCarpeta(QString()));
}

} // namespace
