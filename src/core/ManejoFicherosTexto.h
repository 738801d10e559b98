#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// Plain text files. Readers take a byte-order mark (UTF-8, UTF-16 LE or BE),
// else UTF-8, else Windows-1252. Writers write UTF-8 (CR LF after the text)
// or UTF-16 LE.
namespace ManejoFicheros {

using FilasCampos = QList<QStringList>;

// The whole content of a file as text. A file that cannot be read in full
// is logged and raised (error 53 missing, 75 not readable, 57 read failure):
// nothing half-read is ever returned.
QString ReadTextFileContents(const QString& ruta);
// The same over an open device (the whole of it), named for the error texts.
QString ReadTextContents(QIODevice& origen, const QString& nombre);
// Bytes as text, by their mark or their content (see above).
QString DecodificaTexto(const QByteArray& bytes);
// Bytes decoded as UTF-8 (invalid sequences become U+FFFD).
QString UTF8ToUnicode(const QByteArray& bytes);
// Bytes decoded as Windows-1252 (Latin-1 with the printable 0x80..0x9F).
QString DeWindows1252(const QByteArray& bytes);

// Rows of fields: lines end at CR LF, CR or LF; empty lines and lines holding
// a NUL are dropped; fields are cut at every delimiter, untrimmed. A text
// with no line left is error 9.
FilasCampos ImportDelimitedString(const QString& texto, const QString& delimitador);
// Writes the rows (fields joined by the delimiter, each row ended by CR LF),
// replacing the file. False (and a log entry) when it could not be written.
bool ExportDelimitedFile(const FilasCampos& filas, const QString& ruta, const QString& delimitador);
// Writes the text followed by CR LF, appending or replacing; raises on failure.
void WriteTextFileContents(const QString& texto, const QString& ruta, bool anadir);
// Writes the text as UTF-16 LE (with the mark FF FE first when asked),
// replacing the file; raises on failure.
void WriteUnicodeFile(const QString& ruta, const QString& texto, bool conMarca);
// The same with several texts written one after another, nothing between.
void WriteUnicodeFileLines(const QString& ruta, const QStringList& textos, bool conMarca);

} // namespace ManejoFicheros
