#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The employee file as the import reads it: its bytes (once), their text in
// the encoding detected or chosen, and its lines.
namespace ArchivoImportacion {

// Larger files are refused: a company's staff fits in far less.
constexpr qint64 TamanoMaximo = 16 * 1024 * 1024;

enum class Codificacion { Automatica, Utf8, Windows1252, Utf16LE, Utf16BE };
constexpr int NumCodificaciones = 5;
// "Automática", "UTF-8", "Windows-1252 (Latin-1)", "UTF-16 LE", "UTF-16 BE".
QString nombre(Codificacion c);

struct Lectura {
    QByteArray bytes;
    QString rechazo; // the message that refuses the file; empty when read
};
// Reads the whole file. Refuses (with the message to show) a path that is
// not a regular file, a file that cannot be read and one above TamanoMaximo.
Lectura leer(const QString& ruta);

// The encoding the bytes show: their byte-order mark, else UTF-16 when every
// other byte is NUL, else UTF-8 when they are valid UTF-8, else Windows-1252.
Codificacion detectar(const QByteArray& bytes);
// The bytes as text in the encoding given (Automatica: the detected one); a
// byte-order mark of that encoding is not part of the text.
QString decodificar(const QByteArray& bytes, Codificacion c);
// False for a text holding NUL or other control characters than tab, line
// ends, form feed and the old end-of-file mark (Ctrl+Z): a binary file.
bool esTexto(const QString& texto);
// The lines of a text: CR LF, CR and LF end a line; empty lines stay, and so
// does the empty last one that a final line break leaves.
QStringList lineas(const QString& texto);

} // namespace ArchivoImportacion
