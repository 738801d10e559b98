#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The rows the employee import previews and writes: up to 18 columns cut from
// the lines of the file, either at a delimiter or at fixed column ends.
namespace TablaImportacion {

constexpr int NumColumnas = 18;
using Fila = std::array<QString, NumColumnas>;
using Filas = std::vector<Fila>;

// The delimiter names of the window's list, in order, and their characters.
QStringList nombresDelimitadores(); // "tabulación" ... "barra"
// The delimiter of a name of the list (exact); "" for any other text, which
// puts each whole line in the first column.
QString delimitador(const QString& nombre);

// Delimited rows: the lines that are not empty, from the `primeraFila`-th of
// them (1-based), cut at every delimiter; a field is the text between two
// delimiters as it stands, quotes and blanks included. Fields after the 18th
// are dropped.
Filas delimitadas(const QStringList& lineas, const QString& delim, int primeraFila);

// Fixed-width rows: every line from the `primeraFila`-th (empty lines give
// empty rows), cut at the column ends: the first column is the text before
// the first end as it stands, every other column the text between two ends
// with its runs of blanks made one and its ends trimmed; a column between two
// equal ends (merged away) is empty.
Filas anchoFijo(const QStringList& lineas, const QList<int>& separadores, int primeraFila);

// The column ends of a text whose columns are aligned on blanks, looked for
// in the lines from the `primeraFila`-th: 1-based positions of a blank that
// every line has (lines are taken as padded with blanks), with some text in
// the column before it and at least two characters from the previous end.
QList<int> detectarColumnas(const QStringList& lineas, int primeraFila);

// "Combinar" on column k (k >= 1): the end of column k - 1 moves to the end
// of column k. False (nothing changes) when there is no end k.
bool combinar(QList<int>& separadores, int k);

} // namespace TablaImportacion
