#include "core/UtilidadesLanzar.h"
#include "EntornoPrueba.h"
#include "core/UtilidadesCarpetas.h"
#include "core/clsErrores.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Stands in for the browser.
class Navegador : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abiertas;
public slots:
    void abrir(const QUrl& url) { abiertas << url; }
};

TEST(IrWeb, OpensTheTwoPagesOfTheProduct) {
    Navegador navegador;
    // The handler is found by method name through the meta-object, so abrir has to stay a slot
    // taking a QUrl. It is unset before the checks because a failed ASSERT returns early and would
    // leave it registered for a destroyed local.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador, "abrir");
    Utilidades::IrWeb(1);
    Utilidades::IrWeb(3);
    Utilidades::IrWeb(2);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    ASSERT_EQ(navegador.abiertas.size(), 2);
    EXPECT_EQ(navegador.abiertas[0], QUrl(Utilidades::DireccionWeb(1)));
    EXPECT_EQ(navegador.abiertas[1], QUrl(Utilidades::DireccionWeb(3)));
    EXPECT_NE(navegador.abiertas[0], navegador.abiertas[1]);
    EXPECT_TRUE(Utilidades::DireccionWeb(2).isEmpty());
}

class CalculadoraTest : public ::testing::Test {
protected:
    void SetUp() override {
        programa = EntornoPrueba::carpetaPrueba();
        Utilidades::ponerTrayectoriaApp(programa);
    }
    void TearDown() override { Utilidades::ponerTrayectoriaApp(QString()); }
    QString programa;
};

TEST_F(CalculadoraTest, StartsTheCalculatorOfTheProgramFolderWithoutArguments) {
    const QString marca = programa + QStringLiteral("/arrancada");
    const QString guion = programa + QStringLiteral("/abacorvinex");
    {
        // The inner scope closes the file, so the script is flushed and no longer open for writing
        // when it is executed.
        QFile f(guion);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The shell expands $# to the number of arguments, so a start without arguments writes 0.
        f.write("#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/arrancada\"\n");
    }
    QFile::setPermissions(guion, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    Utilidades::AbrirCalculadora();

    QDeadlineTimer limite(10000);
    while (!QFile::exists(marca) && !limite.hasExpired())
        QThread::msleep(20);
    // The redirection creates the marker before echo has written to it; the pause gives the
    // content time to arrive.
    QThread::msleep(50);
    QFile f(marca);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().trimmed(), QByteArray("0"));
}

TEST_F(CalculadoraTest, MissingCalculatorIsIgnoredSilently) {
    const int nivel = glbErrores.Nivel();
    Utilidades::AbrirCalculadora();
    EXPECT_EQ(glbErrores.Nivel(), nivel);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

} // namespace

#include "UtilidadesLanzarTest.moc"
