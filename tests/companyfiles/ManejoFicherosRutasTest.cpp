#include "companyfiles/ManejoFicherosRutas.h"
#include "EntornoPrueba.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(ManejoFicherosRutasTest, NameWithoutExtension) {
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
    EXPECT_EQ(ManejoFicheros::NombreFichero(QString()), QString());
}

TEST(ManejoFicherosRutasTest, FilesAndFolders) {
    const QString dir = EntornoPrueba::carpetaPrueba();
    QFile(dir + QStringLiteral("/visible.kvn")).open(QIODevice::WriteOnly);
    QFile(dir + QStringLiteral("/.oculta.kvn")).open(QIODevice::WriteOnly);
    QFile solo(dir + QStringLiteral("/lectura.kvn"));
    solo.open(QIODevice::WriteOnly);
    solo.close();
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

class Dialogo : public ::testing::Test {
protected:
    void TearDown() override { Dialogos::ponerRespondedor({}); }
};

TEST_F(Dialogo, DefaultExtensionIsAddedAndAnotherExtensionAsksAgain) {
    QStringList respuestas = {QStringLiteral("/e/informe.xls"), QStringLiteral("/e/informe")};
    QList<Dialogos::Solicitud> vistas;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        vistas << s;
        return Dialogos::Respuesta::conRuta(respuestas.takeFirst());
    });
    const QString ruta = ManejoFicheros::DialogoArchivo(
        true, QStringLiteral("Guardar"), QStringLiteral("Archivos de Texto (*.txt)"),
        QStringLiteral("*.txt"), QStringLiteral("txt"));
    EXPECT_EQ(ruta, QStringLiteral("/e/informe.txt"));
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_EQ(vistas[0].tipo, Dialogos::Tipo::Guardar);
    EXPECT_EQ(vistas[0].filtros, QStringList{QStringLiteral("Archivos de Texto (*.txt)")});
    EXPECT_TRUE(Respuestas::instancia().contiene(
        QStringLiteral("El tipo de archivo o extensión elegidos no son correctos")));
}

TEST_F(Dialogo, TwoFilterPairsAndCancel) {
    QList<Dialogos::Solicitud> vistas;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        vistas << s;
        return Dialogos::Respuesta::cancelada();
    });
    const QChar nul(u'\0');
    EXPECT_EQ(ManejoFicheros::DialogoArchivo(
                  false, QStringLiteral("Importar"),
                  QStringLiteral("Empresas (*.kvn)") + nul + QStringLiteral("*.kvn"),
                  QStringLiteral("Textos") + nul + QStringLiteral("*.txt;*.csv")),
              QString());
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].filtros, (QStringList{QStringLiteral("Empresas (*.kvn)"),
                                              QStringLiteral("Textos (*.txt *.csv)")}));
}

} // namespace
