// The text export of lists: the exact bytes of each layout.

#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "printing/ListaInforme.h"
#include "printing/clsListViewTextExport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds the expected file contents: the byte order mark FF FE, then each UTF-16 unit with its low
// byte first, so "ñ" (U+00F1) becomes F1 00.
QByteArray utf16(const QString& s) {
    QByteArray b("\xFF\xFE", 2);
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// A file that cannot be opened gives an empty array, so a missing export shows up as a failed
// comparison.
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gathers the awkward cells in three rows: leading spaces that the export removes, an empty cell
// in the middle, and a row with only its first cell.
ListaFija lista() {
    ListaFija l;
    l.cabeceras = {QStringLiteral("Empleado"), QStringLiteral("Horas"), QStringLiteral("Días")};
    l.anchos = {1000, 1000, 1000};
    l.datos = {{QStringLiteral("  Ana"), QStringLiteral("7,5"), QStringLiteral("3")},
               {QStringLiteral("Begoña"), QString(), QStringLiteral("12")},
               {QStringLiteral("Carlos")}};
    return l;
}

TEST(clsListViewTextExportTest, ExactBytesOfEachLayout) {
    struct Caso {
        const char* nombre;
        bool legible;
        bool cabeceras;
        QString titulo;
        QString esperado;
    };
    // In the tab layouts every column ends in a tab, the last one and missing cells included, so
    // "Carlos" alone gives three tabs. The line under a title is as long as the title with its
    // spaces: " Informe " has 9 characters and gets 9 signs.
    const Caso casos[] = {
        {"tabs, no header", false, false, QString(),
         "Ana\t7,5\t3\t\r\nBegoña\t\t12\t\r\nCarlos\t\t\t\r\n"},
        {"tabs with the header line", false, true, QString(),
         "Empleado\tHoras\tDías\t\r\nAna\t7,5\t3\t\r\nBegoña\t\t12\t\r\nCarlos\t\t\t\r\n"},
        {"aligned: longest + 1, no trailing spaces", true, true, QString(),
         "Empleado Horas Días\r\nAna    7,5   3\r\nBegoña         12\r\nCarlos\r\n"},
        {"title block keeps its spaces", false, false, QStringLiteral(" Informe "),
         " Informe \r\n=========\r\nAna\t7,5\t3\t\r\nBegoña\t\t12\t\r\nCarlos\t\t\t\r\n"},
        {"title of blanks only: none", true, false, QStringLiteral("   "),
         "Ana    7,5   3\r\nBegoña         12\r\nCarlos\r\n"},
    };
    const ListaFija l = lista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        clsListViewTextExport e;
        e.setListView(&l);
        e.setReadable(c.legible);
        e.setWriteHeader(c.cabeceras);
        e.setHeader(c.titulo);
        const QString ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("l.txt"));
        e.setFilename(ruta);
        ASSERT_TRUE(e.ExportListViewToTextFile());
        // Compares bytes, not text, so the byte order mark and the CR LF line ends are checked as
        // well.
        EXPECT_EQ(leer(ruta), utf16(c.esperado));
    }
}

TEST(clsListViewTextExportTest, HeaderOptionIsReadAtCreationAndEmptyListKeepsTheHeaderLine) {
    glbOpciones.ExportCabeceras = true;
    clsListViewTextExport e;
    // Switched off again before the object is asked: a true result shows that the value was taken
    // when the object was created.
    glbOpciones.ExportCabeceras = false;
    EXPECT_TRUE(e.WriteHeader());
    ListaFija vacia = lista();
    vacia.datos.clear();
    e.setListView(&vacia);
    // With no rows the header line remains, closed by its tab and line end. texto() gives the
    // contents without needing a file name.
    EXPECT_EQ(e.texto(), QStringLiteral("Empleado\tHoras\tDías\t\r\n"));
}

TEST(clsListViewTextExportTest, FailureWarnsAndLeavesTheOldFileWhole) {
    Respuestas::instancia().limpiar();
    const QString carpeta = EntornoPrueba::carpetaPrueba();
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("viejo.txt"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The old file has to be written before the folder becomes read-only; the block closes it,
        // so its contents are on disk by then.
        f.write("contenido anterior");
    }
    // Without write permission on the folder no new file can be created in it, although the old
    // file itself stays writable.
    QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const ListaFija l = lista();
    clsListViewTextExport e;
    e.setListView(&l);
    e.setFilename(ruta);
    const bool escrito = e.ExportListViewToTextFile();
    // Given back right after the export, before any check can end the test, so that the folder can
    // be used and removed again.
    QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
    if (escrito) GTEST_SKIP() << "the folder cannot be made read-only here (running as root)";
    EXPECT_TRUE(Respuestas::instancia().contiene(
        QStringLiteral("Hubo un error. Compruebe el fichero exportado")));
    // The old contents must be there byte for byte, neither emptied nor partly overwritten.
    EXPECT_EQ(leer(ruta), QByteArray("contenido anterior"));
}

TEST(clsListViewTextExportTest, NoListOrNoFileIsAWarningNotACrash) {
    Respuestas::instancia().limpiar();
    clsListViewTextExport e;
    e.setFilename(QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("x.txt")));
    // First case: a file name but no list.
    EXPECT_FALSE(e.ExportListViewToTextFile());
    const ListaFija l = lista();
    e.setListView(&l);
    e.setFilename(QString());
    // Second case: a list but an empty file name.
    EXPECT_FALSE(e.ExportListViewToTextFile());
    // One message for each failed attempt.
    EXPECT_EQ(Respuestas::instancia().mostrados().size(), 2);
}

} // namespace
