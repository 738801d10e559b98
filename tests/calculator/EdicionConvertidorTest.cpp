/*
 * Checks the commands that add and remove converter categories and units, and the filter for a
 * typed factor. The command tests start from a loaded DatosConvertidor, call a command and compare
 * four things: the Despues value it returns, the message shown, the text of the files and the
 * units in memory. Some reload the folder into a second DatosConvertidor, which proves that the
 * files alone carry the change. Questions are answered from a queue, so an answer has to be queued
 * before the command that asks.
 */
#include "ArchivosAbx.h"
#include "EntornoAbx.h"
#include "ImprimeQString.h"
#include "calculator/EdicionConvertidor.h"
#include "calculator/EstadoConvertidor.h"
#include "calculator/FuncionesAPI.h"

#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

using namespace abx;
using namespace abx::EdicionConvertidor;
using ArchivosAbx::escribe;
using ArchivosAbx::lee;

namespace {

// Gives a test its own folder with two units of category 2 and an empty categories file, so the
// first category a user adds gets number 26.
class Edicion : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = EntornoAbx::carpetaPrueba();
        datos = DatosConvertidor(carpeta);
        escribe(datos.strRutaUnidades, "Metro\t201\t2\t1\r\nPie\t202\t2\t0.3048\r\n");
        escribe(datos.strRutaCategorias, "");
        datos.FicheroAColeccion();
        // The listener holds this fixture's address, so TearDown has to remove it before the
        // fixture is destroyed.
        FuncionesAPI::ponerOyenteSonido([this] { ++sonidos; });
    }
    void TearDown() override {
        FuncionesAPI::ponerOyenteSonido({});
        // The default locale belongs to the whole process; a Spanish one left behind would change
        // how later tests read and write decimals.
        QLocale::setDefault(QLocale::c());
    }
    // The tab names the commands expect: the fixed categories, then `usuario` made-up ones, so 2
    // adds U26 and U27.
    QStringList pestanas(int usuario = 0) const {
        QStringList p = EstadoConvertidor::categoriasFijas();
        for (int i = 0; i < usuario; ++i) p.append(QStringLiteral("U%1").arg(i + 26));
        return p;
    }

    QString carpeta;
    DatosConvertidor datos;
    int sonidos = 0;
};

} // namespace

TEST_F(Edicion, AnadirCategorias) {
    // The outer spaces do not hide the clash with a fixed category.
    EXPECT_EQ(AnadirCategoria(datos, pestanas(), QStringLiteral("  longitud "), QStringLiteral("m")), Despues::Nada);
    EXPECT_TRUE(EntornoAbx::mostrado(QStringLiteral("Ya existe una categoría con ese nombre")));
    EXPECT_EQ(sonidos, 1);

    EXPECT_EQ(AnadirCategoria(datos, pestanas(), QString(), QStringLiteral("m")), Despues::Recargar);
    EXPECT_TRUE(EntornoAbx::mostrado(QStringLiteral("No se han introducido los datos")));
    // A tab separates the fields of the file, so a name holding one is refused.
    EXPECT_EQ(AnadirCategoria(datos, pestanas(), QStringLiteral("A\tB"), QStringLiteral("m")), Despues::Nada);

    EXPECT_EQ(AnadirCategoria(datos, pestanas(), QStringLiteral("Caudal"), QStringLiteral("l/s")), Despues::Recargar);
    // The new number follows from the count of tabs passed in, not from the file: without Caudal
    // in the list the second category would not get 27.
    QStringList p = pestanas();
    p.append(QStringLiteral("Caudal"));
    EXPECT_EQ(AnadirCategoria(datos, p, QStringLiteral("Dinero "), QStringLiteral("Euro")), Despues::Recargar);
    EXPECT_EQ(lee(datos.strRutaCategorias), QByteArray("Caudal\t26\tl/s\r\nDinero \t27\tEuro\r\n"));
    ASSERT_NE(datos.unidad(QStringLiteral("2601")), nullptr);
    // A category's first unit is numbered category * 100 + 1 and has factor 1: 27 gives 2701.
    EXPECT_EQ(datos.unidad(QStringLiteral("2701"))->Nombre, QStringLiteral("Euro"));
    DatosConvertidor leidos(carpeta);
    leidos.FicheroAColeccion();
    EXPECT_EQ(leidos.colUnidades.size(), 4);
    EXPECT_EQ(leidos.unidad(QStringLiteral("2701"))->Factor, QStringLiteral("1"));
}

// Deleting 27 of 26, 27, 28: 28 becomes 27 with its units, 27's units go.
TEST_F(Edicion, EliminarCategoriaRenumera) {
    escribe(datos.strRutaCategorias, "A\t26\ta\r\nB\t27\tb\r\nC\t28\tc\r\n");
    escribe(datos.strRutaUnidades, "a\t2601\t26\t1\r\nb\t2701\t27\t1\r\nb2\t2702\t27\t2\r\nc\t2801\t28\t1\r\n"
                                   "c5\t2805\t28\t5\r\nMetro\t201\t2\t1\r\n");
    datos.FicheroAColeccion();

    // Answering No also returns Recargar, so only the unchanged count of units shows that nothing
    // was deleted.
    EntornoAbx::encolar(abx::Msg::No);
    EXPECT_EQ(EliminarCategoria(datos, 27, QStringLiteral("B")), Despues::Recargar);
    EXPECT_EQ(datos.colUnidades.size(), 6);

    EntornoAbx::encolar(abx::Msg::Yes);
    EXPECT_EQ(EliminarCategoria(datos, 27, QStringLiteral("B")), Despues::Recargar);
    EXPECT_TRUE(EntornoAbx::mostrado(QStringLiteral("¿Seguro que quieres eliminar la categoría\r\n'B'?")));
    EXPECT_EQ(lee(datos.strRutaCategorias), QByteArray("A\t26\ta\r\nC\t27\tc\r\n"));
    DatosConvertidor leidos(carpeta);
    leidos.FicheroAColeccion();
    QStringList numeros;
    for (const Unidad& u : leidos.colUnidades) numeros.append(u.Numero + QLatin1Char('/') + u.Categoria);
    // Renumbering keeps the last two digits and the file order: 2805 of category 28 becomes 2705
    // of 27, while 201 stays as it was.
    EXPECT_EQ(numeros, (QStringList{"2601/26", "2701/27", "2705/27", "201/2"}));

    EXPECT_EQ(EliminarCategoria(datos, 5, QStringLiteral("Velocidad")), Despues::Nada);
    EXPECT_TRUE(EntornoAbx::mostrado(QStringLiteral("No es posible eliminar una categoría que no haya sido creada por usted")));
}

// When the units file cannot be written, the categories file gets its text
// back and memory keeps the old units: the two files never disagree.
TEST_F(Edicion, FalloDeEscrituraNoDejaArchivosDistintos) {
    escribe(datos.strRutaCategorias, "A\t26\ta\r\n");
    const QByteArray antes = lee(datos.strRutaCategorias);
    // A folder standing at the units path makes the write fail. The path changes after loading, so
    // memory still holds the two units from SetUp.
    datos.strRutaUnidades = carpeta + QStringLiteral("/carpeta-no-archivo");
    QDir().mkpath(datos.strRutaUnidades);
    QStringList p = pestanas();
    p.append(QStringLiteral("A"));
    EXPECT_EQ(AnadirCategoria(datos, p, QStringLiteral("B"), QStringLiteral("b")), Despues::Nada);
    // The match starts at the closing bracket, which leaves the error number out of the
    // comparison.
    EXPECT_TRUE(EntornoAbx::mostrado(QStringLiteral(") al escribir en el fichero ") + datos.strRutaUnidades + QLatin1Char('\r')));
    EXPECT_EQ(lee(datos.strRutaCategorias), antes);
    EXPECT_EQ(datos.colUnidades.size(), 2);

    EXPECT_EQ(AnadirUnidad(datos, 2, QStringLiteral("Yarda"), QStringLiteral("0.9144")), Despues::Nada);
    EXPECT_EQ(datos.colUnidades.size(), 2);
}

TEST_F(Edicion, Unidades) {
    // Number 506 is left free on purpose: the next unit must fill that gap instead of taking 508.
    escribe(datos.strRutaUnidades, "a\t501\t5\t1\r\nb\t502\t5\t2\r\nc\t503\t5\t3\r\nd\t504\t5\t4\r\ne\t505\t5\t5\r\n"
                                   "g\t507\t5\t7\r\n");
    datos.FicheroAColeccion();
    EXPECT_EQ(NombreReferencia(datos, 5), QStringLiteral("a"));
    EXPECT_EQ(AnadirUnidad(datos, 5, QStringLiteral("f"), QStringLiteral("-6.5")), Despues::Listas);
    ASSERT_NE(datos.unidad(QStringLiteral("506")), nullptr);
    EXPECT_EQ(datos.unidad(QStringLiteral("506"))->Factor, QStringLiteral("-6.5"));
    EXPECT_TRUE(lee(datos.strRutaUnidades).contains("f\t506\t5\t-6.5\r\n"));

    // A zero factor is refused with the same message as a blank name or a blank value.
    for (const auto& [nombre, valor] : {std::pair{"x", "0"}, std::pair{"", "2"}, std::pair{"x", ""}}) {
        EXPECT_EQ(AnadirUnidad(datos, 5, QString::fromLatin1(nombre), QString::fromLatin1(valor)), Despues::Nada);
        EXPECT_EQ(EntornoAbx::mostrados().back().texto, QStringLiteral("Ha dejado el nombre o el valor de la nueva unidad en blanco"));
    }
    // Adds 508 to 599 in memory only; with 501 to 507 already taken, that makes the full 99.
    for (int s = 8; s <= 99; ++s) datos.colUnidades.append({QStringLiteral("u"), QString::number(500 + s), QStringLiteral("5"), QStringLiteral("1")});
    EXPECT_EQ(AnadirUnidad(datos, 5, QStringLiteral("z"), QStringLiteral("1")), Despues::Nada);
    EXPECT_TRUE(EntornoAbx::mostrado(QStringLiteral("El límite son 99 unidades por categoría")));

    // The reference unit: asked first, then refused.
    EntornoAbx::encolar(abx::Msg::Yes);
    EXPECT_EQ(EliminarUnidad(datos, QStringLiteral("501"), QStringLiteral("Velocidad")), Despues::Nada);
    EXPECT_EQ(EntornoAbx::mostrados().back().texto,
              QStringLiteral("No es posible eliminar a, por ser la unidad de referencia en esta categoría (Velocidad)"));
    EntornoAbx::encolar(abx::Msg::Yes);
    EXPECT_EQ(EliminarUnidad(datos, QStringLiteral("503"), QStringLiteral("Velocidad")), Despues::Listas);
    EXPECT_FALSE(datos.ExisteElemento(QStringLiteral("503")));
    // The tabs around 503 tie the search to the number field, so the digits inside another field
    // cannot match.
    EXPECT_FALSE(lee(datos.strRutaUnidades).contains("\t503\t"));
}

TEST_F(Edicion, FiltroDelFactor) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    FiltroFactor f;
    auto r = f.cambio(QStringLiteral("1"), 1);
    // Tells the filter where the cursor stands before the next change.
    f.posicionCursor(1);
    r = f.cambio(QStringLiteral("1."), 2);
    EXPECT_TRUE(r.aceptado);
    // The typed point becomes the decimal comma of the Spanish locale.
    EXPECT_EQ(r.texto, QStringLiteral("1,"));
    EXPECT_EQ(r.cursor, 2);
    r = f.cambio(QStringLiteral("1,x"), 3);
    EXPECT_FALSE(r.aceptado);
    // A refused change gives back the last accepted text and its cursor, 2 and not 3, with one
    // sound; the accepted changes made none.
    EXPECT_EQ(r.texto, QStringLiteral("1,"));
    EXPECT_EQ(r.cursor, 2);
    EXPECT_EQ(sonidos, 1);
}
