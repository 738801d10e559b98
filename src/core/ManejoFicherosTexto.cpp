#include "core/ManejoFicherosTexto.h"

#include "core/clsErrores.h"
#include "platform/Disco.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace {

const QString fuente = QStringLiteral("ManejoFicheros");

// Windows-1252 bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> cp1252Alto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString deWindows1252(const QByteArray& bytes) {
    QString r;
    r.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        r.append(b >= 0x80 && b <= 0x9F ? QChar(cp1252Alto[b - 0x80]) : QChar(b));
    }
    return r;
}

QString deUtf16(QByteArrayView bytes, QStringDecoder::Encoding codificacion) {
    const qsizetype par = bytes.size() & ~qsizetype(1); // a last odd byte is ignored
    QStringDecoder d(codificacion, QStringDecoder::Flag::Stateless);
    return d.decode(bytes.first(par));
}

bool empiezaPor(const QByteArray& b, std::initializer_list<unsigned char> marca) {
    if (b.size() < qsizetype(marca.size())) return false;
    qsizetype i = 0;
    for (const unsigned char m : marca)
        if (static_cast<unsigned char>(b[i++]) != m) return false;
    return true;
}

[[noreturn]] void error(int numero, const QString& descripcion) {
    throw KvError(numero, fuente, descripcion);
}

QByteArray utf16le(const QString& texto) {
    QStringEncoder e(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless);
    return e.encode(texto);
}

void escribirReemplazando(const QString& ruta, const QByteArray& bytes) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !Disco::confirmar(f))
        error(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1 (%2)")
                      .arg(ruta, f.errorString()));
}

} // namespace

namespace ManejoFicheros {

QString UTF8ToUnicode(const QByteArray& bytes) {
    ErrorScope pila("ManejoFicheros \\ UTF8ToUnicode");
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return d.decode(bytes);
}

QString DeWindows1252(const QByteArray& bytes) {
    return deWindows1252(bytes);
}

QString DecodificaTexto(const QByteArray& bytes) {
    if (empiezaPor(bytes, {0xFF, 0xFE}))
        return deUtf16(QByteArrayView(bytes).sliced(2), QStringDecoder::Utf16LE);
    if (empiezaPor(bytes, {0xFE, 0xFF}))
        return deUtf16(QByteArrayView(bytes).sliced(2), QStringDecoder::Utf16BE);
    if (empiezaPor(bytes, {0xEF, 0xBB, 0xBF})) return UTF8ToUnicode(bytes.mid(3));
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = d.decode(bytes);
    return d.hasError() ? deWindows1252(bytes) : texto;
}

QString ReadTextContents(QIODevice& origen, const QString& nombre) {
    QByteArray bytes;
    char trozo[65536];
    for (;;) {
        const qint64 n = origen.read(trozo, sizeof trozo);
        if (n < 0)
            error(57, QStringLiteral("Error de E/S en el dispositivo: %1 (%2)")
                          .arg(nombre, origen.errorString()));
        if (n == 0 && origen.atEnd()) break;
        if (n == 0 && !origen.waitForReadyRead(-1)) break;
        bytes.append(trozo, n);
    }
    if (!origen.isSequential() && bytes.size() != origen.size())
        error(57, QStringLiteral("Error de E/S en el dispositivo: %1").arg(nombre));
    return DecodificaTexto(bytes);
}

QString ReadTextFileContents(const QString& ruta) {
    ErrorScope pila("ManejoFicheros \\ ReadTextFileContents");
    try {
        const QFileInfo info(ruta);
        if (!info.exists()) error(53, QStringLiteral("No se encontró el archivo: %1").arg(ruta));
        if (!info.isFile())
            error(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(ruta));
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            error(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1 (%2)")
                          .arg(ruta, f.errorString()));
        return ReadTextContents(f, ruta);
    } catch (...) {
        manejarYRelanzar();
    }
}

FilasCampos ImportDelimitedString(const QString& texto, const QString& delimitador) {
    ErrorScope pila("ManejoFicheros \\ ImportDelimitedString");
    try {
        FilasCampos filas;
        QString t = texto;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString& linea : t.split(QLatin1Char('\n'))) {
            if (linea.isEmpty() || linea.contains(QChar(0))) continue;
            filas << (delimitador.isEmpty() ? QStringList{linea} : linea.split(delimitador));
        }
        if (filas.isEmpty()) error(9, QStringLiteral("Subíndice fuera del intervalo"));
        return filas;
    } catch (...) {
        manejarYRelanzar();
    }
}

bool ExportDelimitedFile(const FilasCampos& filas, const QString& ruta,
                         const QString& delimitador) {
    ErrorScope pila("ManejoFicheros \\ ExportDelimitedFile");
    QStringList lineas;
    for (const QStringList& fila : filas)
        lineas << fila.join(delimitador);
    return intentar(
        [&] { WriteTextFileContents(lineas.join(QStringLiteral("\r\n")), ruta, false); });
}

void WriteTextFileContents(const QString& texto, const QString& ruta, bool anadir) {
    const QByteArray bytes = (texto + QStringLiteral("\r\n")).toUtf8();
    if (!anadir) return escribirReemplazando(ruta, bytes);
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(bytes) != bytes.size() ||
        !f.flush())
        error(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1 (%2)")
                      .arg(ruta, f.errorString()));
}

void WriteUnicodeFile(const QString& ruta, const QString& texto, bool conMarca) {
    WriteUnicodeFileLines(ruta, QStringList{texto}, conMarca);
}

void WriteUnicodeFileLines(const QString& ruta, const QStringList& textos, bool conMarca) {
    QByteArray bytes;
    if (conMarca) bytes.append("\xFF\xFE", 2);
    for (const QString& t : textos)
        bytes.append(utf16le(t));
    escribirReemplazando(ruta, bytes);
}

} // namespace ManejoFicheros
