/*
 * Exercises the unit converter window against small unit and category files written anew for each
 * test. Most tests build the window on the test folder, pick a category and one unit in each list,
 * type into the entry box and read the converted text; the others open it through the tool switch,
 * which uses the local data folder instead. Error sounds are counted by a listener and messages
 * are recorded, so a refused action can be told from a silent one. Files made unreadable for a
 * while check that failures never cost the user data.
 */
#include "ArchivosAbx.h"
#include "EntornoAbx.h"
#include "ImprimeQString.h"
#include "calculator/CambioHerramienta.h"
#include "calculator/Convertidor.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/ImagenesConvertidor.h"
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

// Fields are name, number, category and factor, and a number is its category followed by two
// digits. The factor is not always a multiplier: 77, 20, 21 and 17 select special handling, and in
// category 23 the values 2 and 16 are number bases.
const QByteArray Unidades =
    "Segundo\t101\t1\t1\r\nMinuto\t102\t1\t60\r\nHoras y minutos\t103\t1\t77\r\n"
    "Metro\t201\t2\t1\r\nPie\t202\t2\t0.3048\r\nKilómetro\t203\t2\t1000\r\n"
    "Celsius\t1601\t16\t20\r\nFahrenheit\t1602\t16\t21\r\n"
    "Binario\t2301\t23\t2\r\nHexadecimal\t2302\t23\t16\r\nRomanos\t2303\t23\t17\r\n"
    "Euro\t2601\t26\t1\r\n";

// Holds the folder, the two data files and the sound counter. The second category record is
// numbered 28 although 27 would follow 26, so a window built on these files has 25 built-in tabs
// and one of the user.
class VentanaConvertidor : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = EntornoAbx::carpetaPrueba();
        escribe(carpeta + QStringLiteral("/ud.abx"), Unidades);
        escribe(carpeta + QStringLiteral("/cat.abx"), "Dinero\t26\tEuro\r\nSaltada\t28\tx\r\n");
        // The listener captures this fixture, so TearDown has to remove it before the object goes
        // away.
        FuncionesAPI::ponerOyenteSonido([this] { ++sonidos; });
    }
    void TearDown() override {
        FuncionesAPI::ponerOyenteSonido({});
        QLocale::setDefault(QLocale::c());
    }
    // Selects a unit by its exact name in list 0 (source) or 1 (target). A missing or repeated
    // name fails the test, but the assertion only leaves this helper, not the calling test.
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
    // Tabs count from 0 and categories from 1, so index 1 is category 2, length.
    EXPECT_EQ(c.TabStrip()->currentIndex(), 1);
    EXPECT_EQ(c.Lista(0)->count(), 3);
    EXPECT_EQ(c.Lista(0)->currentItem()->text(), QStringLiteral("Kilómetro"));
    EXPECT_EQ(c.Lista(1)->currentItem()->text(), QStringLiteral("Kilómetro"));
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("1"));
    EXPECT_EQ(c.txtSalida()->text(), QStringLiteral("1"));

    elige(c, 0, QStringLiteral("Pie"));
    elige(c, 1, QStringLiteral("Metro"));
    c.txtEntrada()->setText(QStringLiteral("10"));
    // 10 feet × 0.3048 = 3.048 metres.
    EXPECT_EQ(c.txtSalida()->text(), QStringLiteral("3.048"));
    c.txtEntrada()->setText(QStringLiteral("10a")); // a letter: back to the last text, with the sound
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("10"));
    EXPECT_EQ(sonidos, 1);
    // Under the C locale a typed comma is rewritten as a point, and 2.5 × 0.3048 = 0.762. This is
    // a correction, not a refusal, so the sound count stays at 1.
    c.txtEntrada()->setText(QStringLiteral("2,5"));
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("2.5"));
    EXPECT_EQ(c.txtSalida()->text(), QStringLiteral("0.762"));
    // Clearing the entry is valid input: the result empties too and no sound is made.
    c.txtEntrada()->setText(QString());
    EXPECT_EQ(c.txtSalida()->text(), QString());
    EXPECT_EQ(sonidos, 1);

    c.seleccionarCategoria(26);
    EXPECT_EQ(c.Lista(0)->count(), 1);
    // The entry was empty before, so changing category puts the starting 1 back.
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("1"));
}

TEST_F(VentanaConvertidor, CategoriasEspeciales) {
    // Set before the window is built; with a comma as decimal separator the rewriting goes the
    // other way, from point to comma.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    Convertidor c(carpeta);
    c.txtEntrada()->setText(QStringLiteral("2.5"));
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("2,5"));

    c.seleccionarCategoria(23);
    // Units cannot be added to categories 23 and 16, whose factors are codes or bases; category 1
    // allows it again.
    EXPECT_FALSE(c.mnuAddUnidad()->isEnabled());
    EXPECT_EQ(c.estado().dblFactorOrigen, 2);
    elige(c, 0, QStringLiteral("Hexadecimal"));
    elige(c, 1, QStringLiteral("Binario"));
    c.txtEntrada()->setText(QStringLiteral("ff"));
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("FF"));
    // Input is put in capitals first; FF is 15 × 16 + 15 = 255, eight ones in binary.
    EXPECT_EQ(c.txtSalida()->text(), QStringLiteral("11111111"));

    c.seleccionarCategoria(16);
    EXPECT_FALSE(c.mnuAddUnidad()->isEnabled());
    elige(c, 0, QStringLiteral("Celsius"));
    elige(c, 1, QStringLiteral("Fahrenheit"));
    c.txtEntrada()->setText(QStringLiteral("100"));
    // Not a product of factors: 100 × 9 / 5 + 32 = 212.
    EXPECT_EQ(c.txtSalida()->text(), QStringLiteral("212"));

    c.seleccionarCategoria(1);
    EXPECT_TRUE(c.mnuAddUnidad()->isEnabled());
    elige(c, 0, QStringLiteral("Horas y minutos"));
    elige(c, 1, QStringLiteral("Minuto"));
    // The letters are normalised to a colon, then 2 × 60 + 30 gives 150 minutes.
    c.txtEntrada()->setText(QStringLiteral("2h30m"));
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("2:30"));
    EXPECT_EQ(c.txtSalida()->text(), QStringLiteral("150"));
    // In this unit a point separates hours from minutes, so 1.5 becomes 1:5 and not an hour and a
    // half.
    c.txtEntrada()->setText(QStringLiteral("1.5"));
    EXPECT_EQ(c.txtEntrada()->text(), QStringLiteral("1:5"));
}

TEST_F(VentanaConvertidor, EdicionRecargaLaVentana) {
    Convertidor c(carpeta);
    // Leaves the length tab, so that finding index 1 selected after the addition shows that the
    // window was reloaded.
    c.seleccionarCategoria(5);
    c.AnadirCategoria(QStringLiteral("Caudal"), QStringLiteral("Litro por segundo"));
    EXPECT_EQ(c.TabStrip()->count(), 27);
    EXPECT_EQ(c.TabStrip()->tabText(26), QStringLiteral("Caudal"));
    EXPECT_EQ(c.TabStrip()->currentIndex(), 1);

    c.seleccionarCategoria(27);
    c.AnadirUnidad(QStringLiteral("Metro cúbico por segundo"), QStringLiteral("1000"));
    // The unit given when the category was created, plus the one just added.
    EXPECT_EQ(c.Lista(0)->count(), 2);
    // The answer has to be queued before the call, because the deletion asks for confirmation.
    EntornoAbx::encolar(Msg::Yes);
    c.EliminarCategoria();
    EXPECT_EQ(c.TabStrip()->count(), 26);
}

// The two files do not weigh the same: without categories the window opens with the 25 built-in
// tabs, a message and a sound, while without units it does not load.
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
    // The switch creates its target through registered factories, so they must exist before the
    // first call. Here the files live in DirLocalData(), not in the test folder.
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

    // With the units file in place the same calling window can switch after all; an empty
    // categories file is no obstacle. Since it deletes itself on close, origen must not be used
    // after this second call.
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

// A categories file that exists but cannot be read is told at load and is
// never written over: adding or deleting a category is refused, while units
// of the built-in categories are still saved with every unit of ud.abx.
TEST_F(VentanaConvertidor, CategoriasIlegiblesNoSeSobrescriben) {
    const QString cat = carpeta + QStringLiteral("/cat.abx");
    const QString ud = carpeta + QStringLiteral("/ud.abx");
    const QByteArray categorias = ArchivosAbx::lee(cat);
    {
        // The file is unreadable only while this guard lives, so the block must end before the
        // contents are compared.
        ArchivosAbx::Ilegible ilegible(cat);
        Convertidor c(carpeta);
        ASSERT_TRUE(c.cargado());
        EXPECT_EQ(c.TabStrip()->count(), 25);
        ASSERT_EQ(EntornoAbx::mostrados().size(), 1);
        EXPECT_TRUE(EntornoAbx::mostrados().back().texto.startsWith(QStringLiteral("Error:\rNo es posible leer el archivo ") + cat));
        c.AnadirCategoria(QStringLiteral("Caudal"), QStringLiteral("Litro por segundo"));
        EXPECT_EQ(EntornoAbx::mostrados().size(), 2);
        EXPECT_EQ(c.TabStrip()->count(), 25);
        c.seleccionarCategoria(2);
        c.AnadirUnidad(QStringLiteral("Yarda"), QStringLiteral("0.9144"));
        // Three length units from the file plus Yarda, which gets number 204, the next after 203.
        EXPECT_EQ(c.Lista(0)->count(), 4);
    }
    EXPECT_EQ(ArchivosAbx::lee(cat), categorias);
    const QByteArray unidades = ArchivosAbx::lee(ud);
    EXPECT_TRUE(unidades.startsWith(Unidades)) << unidades.toStdString();
    EXPECT_TRUE(unidades.contains("Yarda\t204\t2\t0.9144\r\n"));

    // Read at load but unreadable by the time of the command: refused too.
    Convertidor c(carpeta);
    ASSERT_EQ(c.TabStrip()->count(), 26);
    const QByteArray antes = ArchivosAbx::lee(ud);
    // Pass 0 tries to add and pass 1 to delete. Category 26 is selected first so that the deletion
    // has a user category to act on.
    for (int orden = 0; orden < 2; ++orden) {
        ArchivosAbx::Ilegible ilegible(cat);
        const auto mostrados = EntornoAbx::mostrados().size();
        c.seleccionarCategoria(26);
        if (orden == 0) c.AnadirCategoria(QStringLiteral("Caudal"), QStringLiteral("Litro por segundo"));
        else c.EliminarCategoria();
        EXPECT_TRUE(EntornoAbx::mostrados().back().texto.startsWith(QStringLiteral("No es posible leer el archivo ") + cat))
            << orden;
        // The count must have grown, otherwise back() could be a message left from the previous
        // pass.
        EXPECT_GT(EntornoAbx::mostrados().size(), mostrados);
        EXPECT_EQ(c.TabStrip()->count(), 26);
    }
    EXPECT_EQ(ArchivosAbx::lee(cat), categorias);
    EXPECT_EQ(ArchivosAbx::lee(ud), antes);
}

// A units file that exists but cannot be read: the switch to the converter
// tells it, the converter does not open and the file stays as it was.
TEST_F(VentanaConvertidor, UnidadesIlegiblesNoAbrenElConvertidor) {
    RegistrarHerramientasCalculo();
    const QString ud = Varios::DirLocalData() + QStringLiteral("/ud.abx");
    escribe(ud, Unidades);
    escribe(Varios::DirLocalData() + QStringLiteral("/cat.abx"), "Dinero\t26\tEuro\r\n");
    // Owned here and without delete-on-close, because the switch must fail and leave the window
    // open.
    auto origen = std::make_unique<QLabel>(QStringLiteral("calculadora"));
    origen->show();
    {
        ArchivosAbx::Ilegible ilegible(ud);
        EXPECT_EQ(CambioHerramienta::cambiar(origen.get(), Herramienta::Calculadora, Herramienta::Convertidor), nullptr);
    }
    EXPECT_TRUE(origen->isVisible());
    ASSERT_EQ(EntornoAbx::mostrados().size(), 1);
    // Sections 0 to 1 are the first two lines, the heading and the one naming the file; the text
    // between them and the closing line is left unchecked.
    EXPECT_EQ(EntornoAbx::mostrados().back().texto.section(QLatin1Char('\r'), 0, 1),
              QStringLiteral("Error:\rNo es posible leer el archivo de configuración ") + ud);
    EXPECT_TRUE(EntornoAbx::mostrados().back().texto.endsWith(QStringLiteral("\rNo es posible ejecutar el convertidor de Unidades.")));
    EXPECT_EQ(sonidos, 1);
    EXPECT_EQ(ArchivosAbx::lee(ud), Unidades);
}

// Every tab shows its picture: 2k - 1 for built-in category k, 2k while it
// is selected; 51 and 52 for a category of the user. The pictures differ.
TEST_F(VentanaConvertidor, ImagenesDeLasPestanas) {
    auto imagen = [](const QIcon& i) { return i.pixmap(ImagenesConvertidor::kTamano).toImage(); };
    QList<QImage> todas;
    // Two pictures for each of 25 categories and two for user categories make 52. They must
    // differ, or the lookup by image below would be ambiguous.
    for (int n = 1; n <= 52; ++n) {
        const QImage i = imagen(ImagenesConvertidor::Imagen(n));
        ASSERT_FALSE(i.isNull()) << n;
        EXPECT_FALSE(todas.contains(i)) << n;
        todas.append(i);
    }
    Convertidor c(carpeta);
    // Turns each tab's icon back into its picture number by comparing pixels; an icon that matches
    // none gives 0.
    auto numeros = [&] {
        QList<int> r;
        for (int t = 0; t < c.TabStrip()->count(); ++t) r.append(todas.indexOf(imagen(c.TabStrip()->tabIcon(t))) + 1);
        return r;
    };
    QList<int> esperado;
    // Category 2 is selected at opening, so it shows 4 where the others show odd numbers.
    for (int k = 1; k <= 25; ++k) esperado.append(k == 2 ? 4 : 2 * k - 1);
    esperado.append(51);
    EXPECT_EQ(numeros(), esperado);
    c.seleccionarCategoria(26);
    // List index is category minus one: category 2 falls back to 3 and the selected user category
    // goes from 51 to 52. The next step selects 16, giving 2 × 16 = 32.
    esperado[1] = 3;
    esperado[25] = 52;
    EXPECT_EQ(numeros(), esperado);
    c.seleccionarCategoria(16);
    esperado[25] = 51;
    esperado[15] = 32;
    EXPECT_EQ(numeros(), esperado);
}
