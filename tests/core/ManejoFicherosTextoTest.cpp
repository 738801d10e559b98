/*
 * Checks reading, splitting and writing of text files, and the folder and colour choosers. The
 * read tests put exact bytes on disk with a raw helper, let ReadTextFileContents decode them and
 * pass the text on to ImportDelimitedString, so encoding and row splitting are checked apart and
 * in sequence. The write tests go the other way and compare raw bytes, which shows marks and line
 * ends that a text comparison could hide. Failures are expected as KvError with a number, except
 * in the delimited export, which returns false. The fixture directs the shared error log into the
 * test folder first.
 */
#include "core/ManejoFicherosTexto.h"
#include "EntornoPrueba.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/clsErrores.h"
#include "platform/Dialogos.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

using namespace ManejoFicheros;

// A file that cannot be opened gives the same empty array as an empty file, so compare the result
// with bytes that are not empty.
QByteArray leerBytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opened without text mode, so line ends reach the disk unchanged, and WriteOnly cuts off earlier
// content. A failed ASSERT leaves just this helper; the calling test goes on.
void escribirBytes(const QString& ruta, const QByteArray& b) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

class FicherosTest : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = EntornoPrueba::carpetaPrueba();
        glbErrores.setDestination(carpeta + QStringLiteral("/Errores.log"));
    }
    QString ruta(const char* nombre) const {
        return carpeta + QLatin1Char('/') + QLatin1String(nombre);
    }
    QString carpeta;
};

// Two lines of text whose letters need more than ASCII, in every encoding the
// readers accept and with each of the three line ends.
TEST_F(FicherosTest, EveryEncodingAndLineEndReadsAsTheSameRows) {
    const QString lineas[] = {QStringLiteral("Año;Peña"), QStringLiteral("Éxito;€uro")};
    struct Codificacion {
        const char* nombre;
        std::function<QByteArray(const QString&)> codificar;
    };
    const std::vector<Codificacion> codificaciones = {
        {"utf8-marca", [](const QString& t) { return QByteArray("\xEF\xBB\xBF") + t.toUtf8(); }},
        {"utf8", [](const QString& t) { return t.toUtf8(); }},
        {"utf16le-marca",
         [](const QString& t) {
             // QStringEncoder writes no byte order mark unless asked to, so the mark is put in
             // front by hand.
             QStringEncoder e(QStringEncoder::Utf16LE);
             return QByteArray("\xFF\xFE", 2) + QByteArray(e.encode(t));
         }},
        {"utf16be-marca",
         [](const QString& t) {
             QStringEncoder e(QStringEncoder::Utf16BE);
             return QByteArray("\xFE\xFF", 2) + QByteArray(e.encode(t));
         }},
        {"windows-1252",
         [](const QString& t) {
             QByteArray b = t.toLatin1(); // all but the euro sign are Latin-1
             // The euro sign came out of toLatin1 as '?'. The sample text has no other '?', so
             // this replacement touches nothing else, and 0x80 is the euro sign in windows-1252.
             b.replace('?', '\x80');
             return b;
         }},
    };
    for (const auto& c : codificaciones) {
        for (const char* fin : {"\n", "\r\n", "\r"}) {
            // The last line is ended too, yet two rows are expected below: a final line end must
            // not start an extra row.
            const QString texto = lineas[0] + QLatin1String(fin) + lineas[1] + QLatin1String(fin);
            const QString r = ruta("texto.txt");
            escribirBytes(r, c.codificar(texto));
            // For "\n" and "\r" the second char is the terminating zero, so a nonzero fin[1] means
            // CRLF.
            SCOPED_TRACE(std::string(c.nombre) + " " +
                         (fin[1]           ? "CRLF"
                          : fin[0] == '\n' ? "LF"
                                           : "CR"));
            // Reading keeps the line ends as they were; making them equal is left to the splitting
            // step.
            EXPECT_EQ(ReadTextFileContents(r), texto);
            const FilasCampos filas =
                ImportDelimitedString(ReadTextFileContents(r), QStringLiteral(";"));
            ASSERT_EQ(filas.size(), 2);
            EXPECT_EQ(filas[0], (QStringList{QStringLiteral("Año"), QStringLiteral("Peña")}));
            EXPECT_EQ(filas[1], (QStringList{QStringLiteral("Éxito"), QStringLiteral("€uro")}));
        }
    }
}

TEST_F(FicherosTest, ShortFilesAndMarksAlone) {
    struct Caso {
        QByteArray bytes;
        QString texto;
    };
    // A mark alone reads as empty text. The single byte E9 is not valid UTF-8 and falls back to
    // windows-1252, giving "é". The last row has nine bytes: the mark, three UTF-16 units and half
    // a unit, which is dropped. Its length is explicit because a QByteArray built from a plain
    // literal would stop at the first zero byte.
    const std::vector<Caso> casos = {
        {QByteArray(), QString()},
        {QByteArray("\xFF\xFE", 2), QString()},
        {QByteArray("\xEF\xBB\xBF"), QString()},
        {QByteArray("AB"), QStringLiteral("AB")},
        {QByteArray("\xE9"), QStringLiteral("é")},
        {QByteArray("\xFF\xFE\x41\x00\x0D\x00\x0A\x00\x42", 9), QStringLiteral("A\r\n")},
    };
    for (const auto& c : casos) {
        escribirBytes(ruta("corto.txt"), c.bytes);
        EXPECT_EQ(ReadTextFileContents(ruta("corto.txt")), c.texto)
            << c.bytes.toHex().toStdString();
    }
}

// A device that hands out some bytes and then fails.
class DispositivoRoto : public QIODevice {
public:
    DispositivoRoto() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* datos, qint64 max) override {
        // The error value, not 0: the caller must be able to tell a failed read from data that has
        // ended.
        if (entregado_) return -1;
        entregado_ = true;
        const qint64 n = std::min<qint64>(max, 4);
        memcpy(datos, "Hola", size_t(n));
        return n;
    }
    // QIODevice declares this pure virtual, so it has to exist even for a device that is just
    // read.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool entregado_ = false;
};

TEST_F(FicherosTest, UnreadableFilesAreReportedNotHalfRead) {
    struct Caso {
        QString ruta;
        int numero;
    };
    // A folder stands where a file is expected, so the path exists but has no text to read.
    QDir().mkpath(ruta("carpeta"));
    for (const Caso& c : {Caso{ruta("no-existe.txt"), 53}, Caso{ruta("carpeta"), 75}}) {
        try {
            ReadTextFileContents(c.ruta);
            ADD_FAILURE() << "sin error: " << c.ruta.toStdString();
        } catch (const KvError& e) {
            EXPECT_EQ(e.numero(), c.numero);
            EXPECT_TRUE(e.descripcion().contains(c.ruta));
        }
        EXPECT_EQ(glbErrores.ErrorNumber(), c.numero); // logged
    }
    DispositivoRoto roto;
    try {
        // Four bytes arrive before the failure; returning "Hola" as if it were the whole text
        // would be the error this guards against.
        const QString leido = ReadTextContents(roto, QStringLiteral("roto"));
        ADD_FAILURE() << "leído a medias: " << leido.toStdString();
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), 57);
    }
}

TEST_F(FicherosTest, RowsAndFieldsOfAText) {
    const QString d = QStringLiteral(";");
    // The blank line between the two rows gives no row, and the last line counts although it has
    // no line end.
    EXPECT_EQ(ImportDelimitedString(QStringLiteral("a;b\r\n\r\nc"), d),
              (FilasCampos{{"a", "b"}, {"c"}}));
    // Empty fields are kept, both between two delimiters and after a trailing one, so "a;" has two
    // fields.
    EXPECT_EQ(ImportDelimitedString(QStringLiteral("x;;y\ra;"), d),
              (FilasCampos{{"x", "", "y"}, {"a", ""}}));
    // The length of 8 carries the text past its embedded NUL. The line holding the NUL gives no
    // row at all, not even one with "c".
    EXPECT_EQ(ImportDelimitedString(QString::fromUtf16(u"a b\nc\0d\n", 8), d),
              (FilasCampos{{"a b"}}));
    EXPECT_EQ(ImportDelimitedString(QStringLiteral("a::b"), QStringLiteral("::")),
              (FilasCampos{{"a", "b"}}));
    // Text without a single usable row raises error 9 instead of returning an empty list.
    for (const QString& vacio : {QString(), QStringLiteral("\r\n\r\n"), QStringLiteral("\n")}) {
        try {
            ImportDelimitedString(vacio, d);
            ADD_FAILURE();
        } catch (const KvError& e) {
            EXPECT_EQ(e.numero(), 9);
        }
    }
}

TEST_F(FicherosTest, WritersKeepTheirLineEndsAndMarks) {
    EXPECT_TRUE(ExportDelimitedFile({{"a", "b"}, {"c"}}, ruta("reglas.rgl"), QStringLiteral(";")));
    EXPECT_EQ(leerBytes(ruta("reglas.rgl")), QByteArray("a;b\r\nc\r\n"));
    EXPECT_FALSE(ExportDelimitedFile({{"a"}}, ruta("falta/reglas.rgl"), QStringLiteral(";")));

    // The last argument chooses between replacing (false) and appending (true), and a CRLF follows
    // the text in both modes.
    WriteTextFileContents(QStringLiteral("uno"), ruta("t.txt"), false);
    WriteTextFileContents(QStringLiteral("dos"), ruta("t.txt"), true);
    EXPECT_EQ(leerBytes(ruta("t.txt")), QByteArray("uno\r\ndos\r\n"));
    WriteTextFileContents(QStringLiteral("tres"), ruta("t.txt"), false);
    EXPECT_EQ(leerBytes(ruta("t.txt")), QByteArray("tres\r\n"));
    EXPECT_THROW(WriteTextFileContents(QStringLiteral("x"), ruta("falta/t.txt"), true), KvError);

    // The old content is longer than the new, so any tail left behind would show: the file must
    // shrink from 100 bytes to 6.
    escribirBytes(ruta("u.txt"), QByteArray(100, 'z'));
    WriteUnicodeFile(ruta("u.txt"), QStringLiteral("AB"), true);
    EXPECT_EQ(leerBytes(ruta("u.txt")), QByteArray("\xFF\xFE\x41\x00\x42\x00", 6));
    // No line ends are added here: "A" brings its own and "ñ" has none. That makes the mark plus
    // four UTF-16 units, 10 bytes.
    WriteUnicodeFileLines(ruta("u.txt"), {QStringLiteral("A\r\n"), QStringLiteral("ñ")}, true);
    EXPECT_EQ(leerBytes(ruta("u.txt")), QByteArray("\xFF\xFE\x41\x00\x0D\x00\x0A\x00\xF1\x00", 10));
    EXPECT_EQ(ReadTextFileContents(ruta("u.txt")), QStringLiteral("A\r\nñ"));
    EXPECT_THROW(WriteUnicodeFile(ruta("falta/u.txt"), QStringLiteral("AB"), true), KvError);
}

TEST_F(FicherosTest, FolderAndColourChoosersGoThroughTheDialogSeam) {
    QList<Dialogos::Solicitud> pedidos;
    Dialogos::Respuesta respuesta = Dialogos::Respuesta::conRuta(QStringLiteral("  /datos/web  "));
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        pedidos << s;
        // The reply is captured by reference, so assigning to it later changes the next answer
        // without setting a new responder.
        return respuesta;
    });
    EXPECT_EQ(BrowseForFolder(nullptr,
                              QStringLiteral("Elija una carpeta donde guardar los archivos ..."),
                              QStringLiteral("/datos")),
              QStringLiteral("/datos/web"));
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].tipo, Dialogos::Tipo::Carpeta);
    EXPECT_EQ(pedidos[0].carpeta, QStringLiteral("/datos"));

    respuesta = Dialogos::Respuesta::conColor(QColor(10, 20, 30));
    // Red sits in the lowest byte of the colour number, both ways: 0x0000FF is offered to the
    // dialog as pure red, and (10, 20, 30) comes back as 1971210.
    EXPECT_EQ(Utilidades::Abrir_CommonDialog_Color(0x0000FF, nullptr), 10 + 20 * 256 + 30 * 65536);
    EXPECT_EQ(pedidos.last().tipo, Dialogos::Tipo::Color);
    EXPECT_EQ(pedidos.last().color, QColor(255, 0, 0));

    respuesta = Dialogos::Respuesta::cancelada();
    // Black is 0, so a cancelled choice needs a value no colour has.
    EXPECT_EQ(Utilidades::Abrir_CommonDialog_Color(0, nullptr), -1);
    EXPECT_EQ(BrowseForFolder(nullptr, QString(), QString()), QString());
    // This fixture has no TearDown, and the responder refers to locals of this test, so it is
    // removed here.
    Dialogos::ponerRespondedor({});
}

} // namespace
