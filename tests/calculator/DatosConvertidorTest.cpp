/*
 * Tests how unit records are read from, held in and written to the converter's tab-separated
 * files. Loading turns text lines into units, dropping malformed ones and adapting the factor to
 * the current locale; saving writes the units back in the same four fields. Errors arrive as
 * ErrorAbx exceptions, and a failed operation must leave both memory and disk as they were. The
 * last test applies the same loader to the delivered units file and checks the numbering and
 * factor rules category by category.
 */
#include "ArchivosAbx.h"
#include "EntornoAbx.h"
#include "ImprimeQString.h"
#include "calculator/DatosConvertidor.h"
#include "calculator/ErrorAbx.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

using namespace abx;
using ArchivosAbx::escribe;
using ArchivosAbx::lee;

namespace {
// Lists the unit numbers in their loaded order, so one comparison covers which records survived
// and how they are ordered.
QStringList numeros(const DatosConvertidor& d) {
    QStringList r;
    for (const Unidad& u : d.colUnidades) r.append(u.Numero);
    return r;
}
} // namespace

TEST(DatosConvertidor, LecturaDeUnidades) {
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        QStringList esperado;
    };
    // A record needs exactly four fields and a number not yet taken, otherwise it is dropped
    // without failing the load. Blank lines, bare LF endings and a missing final line end are
    // accepted.
    const Caso casos[] = {
        {"vacio", "", {}},
        {"solo lineas vacias", "\r\n\r\n\r\n", {}},
        {"sin fin de linea", "Metro\t201\t2\t1\r\nPie\t202\t2\t0.3048", {"201", "202"}},
        {"duplicado", "Metro\t201\t2\t1\r\nOtro\t201\t2\t5\r\n", {"201"}},
        {"tres y cinco campos", "Corto\t201\t2\r\nLargo\t202\t2\t1\textra\r\n", {"202"}},
        {"saltos LF", "Metro\t201\t2\t1\nPie\t202\t2\t0.3048\n", {"201", "202"}},
        {"blancos", "  \r\nMetro\t201\t2\t1\r\n", {"201"}},
    };
    for (const Caso& c : casos) {
        // A new object for each case, so that no units carry over from the previous one.
        DatosConvertidor d(EntornoAbx::carpetaPrueba());
        escribe(d.strRutaUnidades, c.contenido);
        d.FicheroAColeccion();
        EXPECT_EQ(numeros(d), c.esperado) << c.nombre;
    }
    DatosConvertidor d(EntornoAbx::carpetaPrueba());
    escribe(d.strRutaUnidades, "Metro\t201\t2\t1\r\nPie\t202\t2\t0.3048\r\n");
    d.FicheroAColeccion();
    EXPECT_EQ(d.unidadesDe(2).size(), 2);
    EXPECT_EQ(d.unidadesDe(3).size(), 0);
    // A missing file fails with 53 and leaves the units as they were.
    QFile::remove(d.strRutaUnidades);
    try {
        d.FicheroAColeccion();
        FAIL() << "a missing file must fail";
    } catch (const ErrorAbx& e) {
        EXPECT_EQ(e.numero, 53);
    }
    EXPECT_EQ(d.colUnidades.size(), 2);
}

// The factor follows the locale's separator; the names keep their own points
// and commas, and a rewrite keeps them too.
TEST(DatosConvertidor, SeparadorSoloEnElFactor) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    DatosConvertidor d(EntornoAbx::carpetaPrueba());
    // One factor uses a point and the other a comma; under the Spanish locale both load with a
    // comma.
    escribe(d.strRutaUnidades, "m.p.h.\t501\t5\t0.44704\r\nPie, inglés\t202\t2\t0,3048\r\n");
    d.FicheroAColeccion();
    ASSERT_EQ(d.colUnidades.size(), 2);
    EXPECT_EQ(d.colUnidades.at(0).Nombre, QStringLiteral("m.p.h."));
    EXPECT_EQ(d.colUnidades.at(0).Factor, QStringLiteral("0,44704"));
    double f = 0;
    EXPECT_TRUE(DatosConvertidor::factor(d.colUnidades.at(0), f));
    EXPECT_DOUBLE_EQ(f, 0.44704);
    d.coleccionAFichero();
    // The rewrite ends with an extra empty line, which does no harm because loading skips blank
    // lines.
    EXPECT_EQ(lee(d.strRutaUnidades), QByteArray("m.p.h.\t501\t5\t0,44704\r\nPie, inglés\t202\t2\t0,3048\r\n\r\n"));

    // The file on disk now holds commas, so this reload checks the opposite change, from comma to
    // point.
    QLocale::setDefault(QLocale::c());
    d.FicheroAColeccion();
    EXPECT_EQ(d.colUnidades.at(1).Nombre, QStringLiteral("Pie, inglés"));
    EXPECT_EQ(d.colUnidades.at(1).Factor, QStringLiteral("0.3048"));
}

TEST(DatosConvertidor, Escritura) {
    const QString carpeta = EntornoAbx::carpetaPrueba();
    const QString ruta = carpeta + QStringLiteral("/cat.abx");
    // Adding after a last line without its line end keeps the records apart.
    escribe(ruta, "Uno\t26\tu");
    // The last argument chooses between appending (true) and replacing the whole file (false).
    DatosConvertidor::EscribeFichero(ruta, QStringLiteral("Dos\t27\td"), true);
    EXPECT_EQ(lee(ruta), QByteArray("Uno\t26\tu\r\nDos\t27\td\r\n"));
    DatosConvertidor::EscribeFichero(ruta, QStringLiteral("Tres\t26\tt"), false);
    EXPECT_EQ(lee(ruta), QByteArray("Tres\t26\tt\r\n"));

    // A failed write names the file and leaves it as it was.
    escribe(carpeta + QStringLiteral("/archivo"), "x");
    const QString imposible = carpeta + QStringLiteral("/archivo/ud.abx");
    try {
        DatosConvertidor::EscribeFichero(imposible, QStringLiteral("a"), false);
        FAIL() << "writing under a file must fail";
    } catch (const ErrorAbx& e) {
        EXPECT_EQ(e.origen, imposible);
        EXPECT_NE(e.numero, 0);
        EXPECT_FALSE(e.descripcion.isEmpty());
    }
    EXPECT_EQ(lee(carpeta + QStringLiteral("/archivo")), QByteArray("x"));
}

// The units file delivered with the program keeps the rules the converter
// relies on.
TEST(DatosConvertidor, ArchivosEntregados) {
    const QString fuente = QStringLiteral(ABX_DATA_DIR "/");
    DatosConvertidor d(EntornoAbx::carpetaPrueba());
    // Works on a copy, so the delivered file itself is never opened for writing.
    QFile::copy(fuente + QStringLiteral("ud.abx"), d.strRutaUnidades);
    d.FicheroAColeccion();
    EXPECT_GT(d.colUnidades.size(), 150);
    // The raw import keeps records that loading would drop, so equal counts mean that none was
    // malformed or repeated.
    EXPECT_EQ(DatosConvertidor::ImportFicheroDelimitado(d.strRutaUnidades, QLatin1Char('\t')).size(), d.colUnidades.size())
        << "every record loads: four fields and a unique number";
    for (int c = 1; c <= 25; ++c) {
        const QList<Unidad> unidades = d.unidadesDe(c);
        EXPECT_FALSE(unidades.isEmpty()) << c;
        // Two digits after the category leave room for 99 units at most.
        EXPECT_LE(unidades.size(), 99) << c;
        QList<double> factores;
        for (const Unidad& u : unidades) {
            double f = 0;
            EXPECT_TRUE(DatosConvertidor::factor(u, f)) << u.Nombre.toStdString();
            // The length check tells categories with a common prefix apart: 1601 starts with 1,
            // but category 1 numbers have three digits.
            EXPECT_TRUE(u.Numero.startsWith(QString::number(c)) && u.Numero.size() == QString::number(c).size() + 2)
                << u.Numero.toStdString();
            factores.append(f);
        }
        if (c == 16) {
            EXPECT_EQ(factores, (QList<double>{20, 21, 22, 23}));
        } else if (c == 23) {
            EXPECT_TRUE(factores.contains(17));
            // Bases run from 2 to 36, with 17 reserved for Roman numerals. 20 to 23 are excluded
            // because category 16 uses those values as its temperature codes.
            for (double f : factores) EXPECT_TRUE(f == 17 || (f >= 2 && f <= 36 && f != 20 && f != 21 && f != 22 && f != 23)) << f;
        } else {
            // Elsewhere the unit ending in 01, such as 501 for category 5, is the reference the
            // other factors relate to, so its factor must be exactly 1.
            const Unidad* ref = d.unidad(QString::number(c) + QStringLiteral("01"));
            ASSERT_NE(ref, nullptr) << c;
            EXPECT_EQ(ref->Factor, QStringLiteral("1")) << c;
            if (c == 1) {
                EXPECT_TRUE(factores.contains(77));
            }
        }
    }
    EXPECT_TRUE(QFileInfo::exists(fuente + QStringLiteral("cat.abx")));
}
