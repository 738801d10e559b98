#include "exchange/ArchivoImportacion.h"

#include "core/ManejoFicherosTexto.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

bool empieza(const QByteArray& b, std::initializer_list<unsigned char> marca) {
    if (b.size() < qsizetype(marca.size())) return false;
    qsizetype i = 0;
    for (const unsigned char m : marca)
        if (static_cast<unsigned char>(b[i++]) != m) return false;
    return true;
}

QString utf16(const QByteArray& b, bool le) {
    QByteArrayView v(b);
    if (empieza(b, le ? std::initializer_list<unsigned char>{0xFF, 0xFE} : std::initializer_list<unsigned char>{0xFE, 0xFF}))
        v = v.sliced(2);
    QStringDecoder d(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
    return d.decode(v.first(v.size() & ~qsizetype(1)));
}

} // namespace

namespace ArchivoImportacion {

QString nombre(Codificacion c) {
    switch (c) {
    case Codificacion::Automatica: return QStringLiteral("Automática");
    case Codificacion::Utf8: return QStringLiteral("UTF-8");
    case Codificacion::Windows1252: return QStringLiteral("Windows-1252 (Latin-1)");
    case Codificacion::Utf16LE: return QStringLiteral("UTF-16 LE");
    case Codificacion::Utf16BE: return QStringLiteral("UTF-16 BE");
    }
    return {};
}

Lectura leer(const QString& ruta) {
    Lectura r;
    const QFileInfo info(ruta);
    const QString cola = QStringLiteral("\r\n") + ruta;
    if (!info.exists() || !info.isFile()) {
        r.rechazo = QStringLiteral("No se encuentra el archivo:") + cola;
        return r;
    }
    if (info.size() > TamanoMaximo) {
        r.rechazo = QStringLiteral("El archivo es demasiado grande para importar empleados (más de %1 MB):")
                        .arg(TamanoMaximo / (1024 * 1024)) +
                    cola;
        return r;
    }
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        r.rechazo = QStringLiteral("No ha sido posible leer el archivo:") + cola;
        return r;
    }
    r.bytes = f.read(TamanoMaximo + 1);
    if (r.bytes.size() > TamanoMaximo) {
        r.bytes.clear();
        r.rechazo = QStringLiteral("El archivo es demasiado grande para importar empleados (más de %1 MB):")
                        .arg(TamanoMaximo / (1024 * 1024)) +
                    cola;
    }
    return r;
}

Codificacion detectar(const QByteArray& b) {
    if (empieza(b, {0xEF, 0xBB, 0xBF})) return Codificacion::Utf8;
    if (empieza(b, {0xFF, 0xFE})) return Codificacion::Utf16LE;
    if (empieza(b, {0xFE, 0xFF})) return Codificacion::Utf16BE;
    // UTF-16 without its mark: text in the Latin range has a NUL in every
    // other byte.
    if (b.size() >= 4 && b.size() % 2 == 0) {
        qsizetype pares = 0, impares = 0;
        for (qsizetype i = 0; i < b.size(); ++i)
            if (b[i] == '\0') ++(i % 2 ? impares : pares);
        const qsizetype mitad = b.size() / 2;
        if (impares == mitad && pares == 0) return Codificacion::Utf16LE;
        if (pares == mitad && impares == 0) return Codificacion::Utf16BE;
    }
    // Valid UTF-8 is what comes back the same through a decoding and an encoding.
    const QString texto = QString::fromUtf8(b);
    return texto.toUtf8() == b ? Codificacion::Utf8 : Codificacion::Windows1252;
}

QString decodificar(const QByteArray& b, Codificacion c) {
    if (c == Codificacion::Automatica) c = detectar(b);
    switch (c) {
    case Codificacion::Utf8:
        return ManejoFicheros::UTF8ToUnicode(empieza(b, {0xEF, 0xBB, 0xBF}) ? b.mid(3) : b);
    case Codificacion::Windows1252: return ManejoFicheros::DeWindows1252(b);
    case Codificacion::Utf16LE: return utf16(b, true);
    case Codificacion::Utf16BE: return utf16(b, false);
    case Codificacion::Automatica: break;
    }
    return {};
}

bool esTexto(const QString& texto) {
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u != 0x7F) continue;
        if (u == u'\t' || u == u'\r' || u == u'\n' || u == u'\f' || u == 0x1A) continue;
        return false;
    }
    return true;
}

QStringList lineas(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

} // namespace ArchivoImportacion
