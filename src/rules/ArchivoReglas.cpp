/*
 * Reads, checks and rewrites the text file that holds the rules. Both ways pass through two
 * helpers: one decodes a whole file to text, the other replaces a file in a single commit with the
 * bytes it is given. Lines become rules, and rules lines, through Regla alone. QuitarCabecera
 * drops the first line without looking at it, so EsVersionAnterior has to be asked first.
 */
#include "rules/ArchivoReglas.h"

#include "core/ManejoFicherosTexto.h"
#include "platform/Disco.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ArchivoReglas {

bool EsArchivoReglas(const QString& ruta) {
    const QFileInfo f(ruta);
    // isFile() follows a link to its target, hence the separate isSymLink() test. The suffix is
    // what follows the last dot: "a.RGL" passes, "a.rgl.txt" does not.
    return !ruta.isEmpty() && f.isFile() && !f.isSymLink() &&
           f.suffix().compare(QLatin1String("rgl"), Qt::CaseInsensitive) == 0;
}

namespace {

// The whole text of a file, by its mark or its content: UTF-16, UTF-8, or a
// legacy Windows-1252 file.
std::optional<QString> texto(const QString& ruta, QString* error) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("No se puede leer el archivo ") + ruta + QStringLiteral(": ") + f.errorString();
        return std::nullopt;
    }
    return ManejoFicheros::DecodificaTexto(f.readAll());
}

bool escribirTexto(const QString& ruta, const QByteArray& datos, QString* error) {
    QSaveFile f(ruta);
    // A failed open or a short write ends the chain before the commit, and QSaveFile then discards
    // its temporary file.
    if (f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size() && Disco::confirmar(f)) return true;
    if (error) *error = QStringLiteral("No se pudo guardar el archivo ") + ruta + QStringLiteral(": ") + f.errorString();
    return false;
}

} // namespace

bool EsVersionAnterior(const QString& ruta) {
    const auto t = texto(ruta, nullptr);
    return t && t->trimmed().startsWith(QLatin1String("Concepto"));
}

bool QuitarCabecera(const QString& ruta, QString* error) {
    auto t = texto(ruta, error);
    if (!t) return false;
    qsizetype fin = t->indexOf(u'\n');
    const qsizetype cr = t->indexOf(u'\r');
    if (fin < 0 || (cr >= 0 && cr < fin)) fin = cr;
    // A file of one line stays as it is: its header is then no rule.
    if (fin < 0) return true;
    // A CR LF pair goes as one break: in "Concepto\r\nA" fin moves from 8 to 9 and the text kept
    // is "A".
    if (t->at(fin) == u'\r' && fin + 1 < t->size() && t->at(fin + 1) == u'\n') ++fin;
    return escribirTexto(ruta, t->mid(fin + 1).toUtf8(), error);
}

std::optional<std::vector<Regla>> Leer(const QString& ruta, QString* error, bool* lineaRechazada) {
    if (lineaRechazada) *lineaRechazada = false;
    auto leido = texto(ruta, error);
    if (!leido) return std::nullopt;
    QString contenido = *leido;
    // The pairs go first; otherwise each CR LF would become two breaks and the line numbers
    // reported below would be wrong.
    contenido.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    std::vector<Regla> reglas;
    const QStringList lineas = contenido.split(u'\n');
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        // Blank lines are skipped but still counted, so i + 1 is the line an editor shows. This
        // also absorbs the empty piece after the last break that Escribir leaves.
        if (lineas[i].trimmed().isEmpty()) continue;
        QString motivo;
        const auto r = Regla::desdeLinea(lineas[i], &motivo);
        if (!r) {
            if (lineaRechazada) *lineaRechazada = true;
            if (error)
                *error = QStringLiteral("Línea ") + QString::number(i + 1) + QStringLiteral(" del archivo de reglas: ") + motivo;
            return std::nullopt;
        }
        reglas.push_back(*r);
    }
    return reglas;
}

bool Escribir(const QString& ruta, const std::vector<Regla>& reglas, QString* error) {
    QByteArray datos;
    for (const Regla& r : reglas) datos += r.linea().toUtf8() + "\r\n";
    return escribirTexto(ruta, datos, error);
}

} // namespace ArchivoReglas
