/*
 * Reads and writes the converter's two data files and holds the units in memory. Reading goes from
 * LeeFichero() through decoding and splitting to records, which become units or categories.
 * Writing builds the complete new bytes first and hands them to DiarioConvertidor, which also says
 * which file currently holds the valid text. Failures to open or read are thrown as ErrorAbx with
 * the path asked for, even when another file was opened in its place. Units keep their fields as
 * text, and factors are put in the locale's form on reading.
 */
#include "calculator/DatosConvertidor.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/DiarioConvertidor.h"
#include "calculator/ErrorAbx.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace abx {

namespace {

const QString Crlf = QStringLiteral("\r\n");

// UTF-8 (with or without a byte-order mark, or UTF-16 with one); files that
// are not valid UTF-8 are read as Windows-1252, as older copies were written.
QString decodifica(const QByteArray& datos) {
    // A byte-order mark settles the encoding, so it is looked for before any guess.
    if (auto bom = QStringConverter::encodingForData(datos)) {
        QStringDecoder d(*bom);
        return d.decode(datos);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8.decode(datos);
    // The error flag means something only after decoding. A Windows-1252 "ó" is the single byte
    // F3, which in UTF-8 must be followed by continuation bytes, so "ón" in an old file fails here
    // and goes on to the next attempt.
    if (!utf8.hasError()) return texto;
    if (auto w = QStringConverter::encodingForName("windows-1252")) {
        QStringDecoder d(*w);
        return d.decode(datos);
    }
    // Reached when Qt knows no converter by that name. Latin-1 differs from Windows-1252 only in
    // the bytes 80 to 9F, so accented Spanish letters come out the same.
    return QString::fromLatin1(datos);
}

// The factor with the locale's decimal separator: only that field is
// touched, so names keep their points and commas.
QString normalizaFactor(QString factor) {
    const QString sep = ConfigPuntoDecimal::SeparadorDecimal();
    // "0.5" becomes "0,5" under a comma locale, and "0,5" becomes "0.5" under a point locale, so a
    // file written under one locale can be read under another.
    if (sep == QLatin1String(",")) factor.replace(QLatin1Char('.'), QLatin1Char(','));
    else factor.replace(QLatin1Char(','), sep);
    return factor;
}

} // namespace

DatosConvertidor::DatosConvertidor(const QString& carpeta) {
    const QString base = carpeta.isEmpty() ? Varios::DirLocalData() : carpeta;
    strRutaUnidades = base + QStringLiteral("/ud.abx");
    strRutaCategorias = base + QStringLiteral("/cat.abx");
}

QString DatosConvertidor::LeeFichero(const QString& ruta) {
    // A decided change whose rename is still pending is read in its new text.
    QFile f(DiarioConvertidor::Vigente(ruta));
    // Tested before opening, so that a missing file gets number 53, which callers treat apart from
    // other failures. A folder of that name counts as missing too.
    if (!QFileInfo(f.fileName()).isFile())
        throw ErrorAbx(53, ruta, QStringLiteral("No se ha encontrado el archivo"));
    if (!f.open(QIODevice::ReadOnly)) throw ErrorDeArchivo(f, ruta);
    const QByteArray datos = f.readAll();
    // readAll() returns what it got even when reading breaks off, so the error is checked before a
    // partial file can pass for a whole one.
    if (f.error() != QFileDevice::NoError) throw ErrorDeArchivo(f, ruta);
    return decodifica(datos);
}

QList<QStringList> DatosConvertidor::ImportFicheroDelimitado(const QString& ruta, QChar delimitador) {
    QString texto = LeeFichero(ruta);
    // CR LF, LF and CR all end a record.
    texto.replace(Crlf, QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QList<QStringList> filas;
    for (const QString& linea : texto.split(QLatin1Char('\n'))) {
        if (linea.isEmpty()) continue;
        // Empty fields are kept, so later ones do not shift: "a", TAB, TAB, "b" gives three
        // fields.
        filas.append(linea.split(delimitador));
    }
    return filas;
}

// Adding is done by reading the old bytes, putting the new text after them and replacing the file
// as a whole. The old bytes are not decoded, so they go back unchanged.
void DatosConvertidor::EscribeFichero(const QString& ruta, const QString& texto, bool anadir) {
    QByteArray datos;
    if (anadir && QFileInfo(DiarioConvertidor::Vigente(ruta)).isFile()) {
        QFile anterior(DiarioConvertidor::Vigente(ruta));
        if (!anterior.open(QIODevice::ReadOnly)) throw ErrorDeArchivo(anterior, ruta);
        datos = anterior.readAll();
        // A last record without its line end is ended first, so the new one stays apart.
        if (!datos.isEmpty() && !datos.endsWith('\n') && !datos.endsWith('\r')) datos += "\r\n";
    }
    datos += (texto + Crlf).toUtf8();
    DiarioConvertidor::Escribir({{ruta, datos}});
}

void DatosConvertidor::EscribeAmbos(const QString& categorias, const QList<Unidad>& unidades) const {
    // The units text already ends its last record, so the extra line end leaves an empty line,
    // which the import skips.
    DiarioConvertidor::Escribir({{strRutaCategorias, (categorias + Crlf).toUtf8()},
                                 {strRutaUnidades, (textoUnidades(unidades) + Crlf).toUtf8()}});
}

void DatosConvertidor::Recuperar() const { DiarioConvertidor::Recuperar(QFileInfo(strRutaUnidades).absolutePath()); }

void DatosConvertidor::FicheroAColeccion() {
    // Read before the list is cleared, so that a failure leaves the units in memory as they were.
    const QList<QStringList> filas = ImportFicheroDelimitado(strRutaUnidades, QLatin1Char('\t'));
    colUnidades.clear();
    for (const QStringList& f : filas) {
        // A record with fewer than four fields is dropped, and of two with the same number the
        // first one wins. Fields past the fourth are ignored.
        if (f.size() < 4 || ExisteElemento(f.at(1))) continue;
        colUnidades.append({f.at(0), f.at(1), f.at(2), normalizaFactor(f.at(3))});
    }
}

QString DatosConvertidor::textoUnidades(const QList<Unidad>& unidades) {
    QStringList lineas;
    for (const Unidad& u : unidades)
        lineas.append(u.Nombre + QLatin1Char('\t') + u.Numero + QLatin1Char('\t') + u.Categoria + QLatin1Char('\t') + u.Factor);
    return lineas.isEmpty() ? QString() : lineas.join(Crlf) + Crlf;
}

// Factors are written as held, with the current locale's separator; FicheroAColeccion() adapts
// them when they are read again.
void DatosConvertidor::coleccionAFichero() const { EscribeFichero(strRutaUnidades, textoUnidades(colUnidades), false); }

QList<CategoriaUsuario> DatosConvertidor::LeeCategorias() const {
    QList<CategoriaUsuario> r;
    for (const QStringList& f : ImportFicheroDelimitado(strRutaCategorias, QLatin1Char('\t'))) {
        CategoriaUsuario c;
        // value() gives an empty string for a missing field, so a short record still yields a
        // category; a number that cannot be read becomes 0.
        c.Nombre = f.value(0);
        bool ok = false;
        c.Numero = f.value(1).trimmed().toInt(&ok);
        if (!ok) c.Numero = 0;
        c.UdReferencia = f.value(2);
        r.append(c);
    }
    return r;
}

QString DatosConvertidor::textoCategorias(const QList<CategoriaUsuario>& categorias) {
    QString t;
    for (const CategoriaUsuario& c : categorias)
        t += c.Nombre + QLatin1Char('\t') + QString::number(c.Numero) + QLatin1Char('\t') + c.UdReferencia + Crlf;
    return t;
}

bool DatosConvertidor::ExisteElemento(const QString& clave) const { return unidad(clave) != nullptr; }

// The pointer leads into colUnidades and holds only until that list is changed; null means that no
// unit has this number.
const Unidad* DatosConvertidor::unidad(const QString& clave) const {
    for (const Unidad& u : colUnidades)
        if (u.Numero == clave) return &u;
    return nullptr;
}

QList<Unidad> DatosConvertidor::unidadesDe(int categoria) const {
    QList<Unidad> r;
    for (const Unidad& u : colUnidades) {
        bool ok = false;
        const double c = u.Categoria.trimmed().toDouble(&ok);
        if (ok && c == categoria) r.append(u);
    }
    return r;
}

bool DatosConvertidor::factor(const Unidad& u, double& valor) { return Varios::LeeNumero(u.Factor, valor); }

} // namespace abx
