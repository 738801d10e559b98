#include "ArchivosAbx.h"
#include "EntornoAbx.h"
#include "ImprimeQString.h"
#include "calculator/CambioHerramienta.h"
#include "calculator/Convertidor.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/RegistroCalculo.h"
#include "calculator/Varios.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTabBar>
#include <gtest/gtest.h>
#include <memory>

using namespace abx;
using ArchivosAbx::escribe;

namespace {

const QByteArray Unidades =
    "Segundo\t101\t1\t1\r\nMinuto\t102\t1\t60\r\nHoras y minutos\t103\t1\t77\r\n"
    "Metro\t201\t2\t1\r\nPie\t202\t2\t0.3048\r\nKilómetro\t203\t2\t1000\r\n"
    "Celsius\t1601\t16\t20\r\nFahrenheit\t1602\t16\t21\r\n"
    "Binario\t2301\t23\t2\r\nHexadecimal\t2302\t23\t16\r\nRomanos\t2303\t23\t17\r\n"
    "Euro\t2601\t26\t1\r\n";

class VentanaConvertidor : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = EntornoAbx::carpetaPrueba();
        escribe(carpeta + QStringLiteral("/ud.abx"), Unidades);
        escribe(carpeta + QStringLiteral("/cat.abx"), "Dinero\t26\tEuro\r\nSaltada\t28\tx\r\n");
        FuncionesAPI::ponerOyenteSonido([this] { ++sonidos; });
    }
    void TearDown() override {
        FuncionesAPI::ponerOyenteSonido({});
        QLocale::setDefault(QLocale::c());
    }
    void elige(Convertidor& c, int lista, const QString& nombre) {
        const auto items = c.Lista(lista)->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << nombre.toStdString();
        c.Lista(lista)->setCurrentItem(items.first());
    }

    QString carpeta;
    int sonidos = 0;
};

} // namespace

TEST_F(VentanaConvertidor, AbreEnLongitud) {
    Convertidor c(carpeta);
    ASSERT_TRUE(c.cargado());
    EXPECT_EQ(c.TabStrip()->count(), 26); // the record numbered 28 is not the next tab
    EXPECT_EQ(c.TabStrip()->tabText(25), QStringLiteral("Dinero"));
    EXPECT_EQ(c.TabStrip()->currentIndex(), 1);
    EXPECT_EQ(c.Lista(0)->count(), 3);
    EXPECT_EQ(c.Lista(0)->currentItem()->text(), QStringLiteral("Kilómetro"));
    EXPECT_EQ(c.Lista(1)->currentItem()->text(), QStringLiteral("Kilómetro"));
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("1"));
    EXPECT_EQ(c.txtSalida()->text(), QStringLiteral("1"));

    elige(c, 0, QStringLiteral("Pie"));
    elige(c, 1, QStringLiteral("Metro"));
    c.txtEntrada()->setText(QStringLiteral("10"));
    EXPECT_EQ(c.txtSalida()->text(), QStringLiteral("3.048"));
    c.txtEntrada()->setText(QStringLiteral("10a")); // a letter: back to the last text, with the sound
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("10"));
    EXPECT_EQ(sonidos, 1);
    c.txtEntrada()->setText(QStringLiteral("2,5"));
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("2.5"));
    EXPECT_EQ(c.txtSalida()->text(), QStringLiteral("0.762"));
    c.txtEntrada()->setText(QString());
    EXPECT_EQ(c.txtSalida()->text(), QString());
    EXPECT_EQ(sonidos, 1);

    c.seleccionarCategoria(26);
    EXPECT_EQ(c.Lista(0)->count(), 1);
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("1"));
}

TEST_F(VentanaConvertidor, CategoriasEspeciales) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    Convertidor c(carpeta);
    c.txtEntrada()->setText(QStringLiteral("2.5"));
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("2,5"));

    c.seleccionarCategoria(23);
    EXPECT_FALSE(c.mnuAddUnidad()->isEnabled());
    EXPECT_EQ(c.estado().dblFactorOrigen, 2);
    elige(c, 0, QStringLiteral("Hexadecimal"));
    elige(c, 1, QStringLiteral("Binario"));
    c.txtEntrada()->setText(QStringLiteral("ff"));
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("FF"));
    EXPECT_EQ(c.txtSalida()->text(), QStringLiteral("11111111"));

    c.seleccionarCategoria(16);
    EXPECT_FALSE(c.mnuAddUnidad()->isEnabled());
    elige(c, 0, QStringLiteral("Celsius"));
    elige(c, 1, QStringLiteral("Fahrenheit"));
    c.txtEntrada()->setText(QStringLiteral("100"));
    EXPECT_EQ(c.txtSalida()->text(), QStringLiteral("212"));

    c.seleccionarCategoria(1);
    EXPECT_TRUE(c.mnuAddUnidad()->isEnabled());
    elige(c, 0, QStringLiteral("Horas y minutos"));
    elige(c, 1, QStringLiteral("Minuto"));
    c.txtEntrada()->setText(QStringLiteral("2h30m"));
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("2:30"));
    EXPECT_EQ(c.txtSalida()->text(), QStringLiteral("150"));
    c.txtEntrada()->setText(QStringLiteral("1.5"));
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("1:5"));
}

TEST_F(VentanaConvertidor, EdicionRecargaLaVentana) {
    Convertidor c(carpeta);
    c.seleccionarCategoria(5);
    c.AnadirCategoria(QStringLiteral("Caudal"), QStringLiteral("Litro por segundo"));
    EXPECT_EQ(c.TabStrip()->count(), 27);
    EXPECT_EQ(c.TabStrip()->tabText(26), QStringLiteral("Caudal"));
    EXPECT_EQ(c.TabStrip()->currentIndex(), 1);

    c.seleccionarCategoria(27);
    c.AnadirUnidad(QStringLiteral("Metro cúbico por segundo"), QStringLiteral("1000"));
    EXPECT_EQ(c.Lista(0)->count(), 2);
    EntornoAbx::encolar(Msg::Yes);
    c.EliminarCategoria();
    EXPECT_EQ(c.TabStrip()->count(), 26);
}

TEST_F(VentanaConvertidor, ArchivosQueFaltan) {
    QFile::remove(carpeta + QStringLiteral("/cat.abx"));
    {
        Convertidor c(carpeta);
        EXPECT_TRUE(c.cargado());
        EXPECT_EQ(c.TabStrip()->count(), 25);
        EXPECT_TRUE(EntornoAbx::mostrado(QStringLiteral("no se pueden mostrar las categorías personalizadas")));
        EXPECT_EQ(sonidos, 1);
    }
    QFile::remove(carpeta + QStringLiteral("/ud.abx"));
    Convertidor c(carpeta);
    EXPECT_FALSE(c.cargado());
}

// Without ud.abx the switch reports it and the calling window stays.
TEST_F(VentanaConvertidor, CambioSinArchivoDeUnidades) {
    RegistrarHerramientasCalculo();
    QFile::remove(Varios::DirLocalData() + QStringLiteral("/ud.abx"));
    escribe(Varios::DirLocalData() + QStringLiteral("/cat.abx"), "");
    auto* origen = new QLabel(QStringLiteral("calculadora"));
    origen->setAttribute(Qt::WA_DeleteOnClose);
    origen->show();
    EXPECT_EQ(CambioHerramienta::cambiar(origen, Herramienta::Calculadora, Herramienta::Convertidor), nullptr);
    EXPECT_TRUE(origen->isVisible());
    ASSERT_FALSE(EntornoAbx::mostrados().isEmpty());
    EXPECT_EQ(EntornoAbx::mostrados().back().texto,
              QStringLiteral("Error:\rNo se ha encontrado un archivo de configuración.\rNo es posible ejecutar el convertidor de Unidades."));
    EXPECT_EQ(sonidos, 1);

    escribe(Varios::DirLocalData() + QStringLiteral("/ud.abx"), Unidades);
    escribe(Varios::DirLocalData() + QStringLiteral("/cat.abx"), "");
    origen->move(40, 50);
    QWidget* conv = CambioHerramienta::cambiar(origen, Herramienta::Calculadora, Herramienta::Convertidor);
    ASSERT_NE(conv, nullptr);
    EXPECT_EQ(conv->pos(), QPoint(40, 50));
    // Leaving the converter carries no position: the calculator opens at its own place.
    QWidget* calc = CambioHerramienta::cambiar(conv, Herramienta::Convertidor, Herramienta::Calculadora);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->objectName(), QStringLiteral("Abacorvinex"));
    EXPECT_NE(calc->pos(), QPoint(40, 50));
    calc->close();
}
