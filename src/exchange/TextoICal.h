#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The pieces of iCalendar text every calendar program reads alike: escaped
// text values, lines folded at 75 octets, and the accent folding the planner
// may ask for.
namespace TextoICal {

// A TEXT value: backslash, semicolon and comma escaped, a line break as "\n".
QString escapar(const QString& valor);
// Appends one content line (UTF-8) to the text, folded so that no line
// holds more than 75 octets (a character is never cut), each line ended by
// CR LF.
void anadirLinea(QByteArray& texto, QByteArrayView linea);
// The Spanish accented letters as plain letters ("ñ" as "ny", "º" and "ª"
// dropped); every other character unchanged.
QString sinAcentos(const QString& texto);

} // namespace TextoICal
