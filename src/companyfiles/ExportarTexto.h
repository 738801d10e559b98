#pragma once

#include "database/FiltroEmpleado.h"
#include "platform/KvError.h"
#include "platform/Statement.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class Database;
class Statement;

// Text export of tables of the open company: employees, shifts, shift types
// with their ranges, and holidays. Files are UTF-8 with CR LF line ends.
namespace Menus {

constexpr int ErrExportacionCancelada = kvObjectError + 604; // "Proceso cancelado por el usuario"
constexpr int ErrResultadoVacio = kvObjectError + 532;       // "Recordset vacio"

// How the values of a column become text: as stored, a day number as the
// short date, minutes after midnight as the long time.
enum class TipoColumna { Texto, Fecha, Hora };

// A query of the open company with its bound values, run once per pass over
// its rows.
struct Consulta {
    QString sql;
    QVariantList valores;
    Statement preparar(Database& db) const;
};

// The text of a result: an optional header line of the column names, then one
// line per row, each cell followed by a TAB, or, aligned, by blanks up to the
// column's width (its longest text, and its name with a header, plus one).
// Every line ends with CR LF. TABs in values become blanks, CR LF pairs " // ".
QString TextoTabla(const Consulta& consulta, const QList<TipoColumna>& tipos, bool cabecera,
                   bool alineado);
// Asks for the file and writes the result's text to it, followed by one more
// CR LF. Raises ErrExportacionCancelada when the dialog is cancelled and
// ErrResultadoVacio for a result without rows; other failures as they come.
void ExportRstACsv(const Consulta& consulta, const QList<TipoColumna>& tipos, bool cabecera,
                   bool alineado);

// The employees (all columns but the id), by nickname; only those the
// employee filter accepts (its values bound), all without one. Errors are
// raised.
void ExpEmplCSV(const std::optional<FiltroEmpleado>& filtro = std::nullopt);
// Every shift: nickname, day, shift-type abbreviation, by day and nickname.
void ExpTurnosCSV();
// The shift types with their ranges, one line per range.
void ExpTiposCSV();
// The holidays, one line each after an empty first line. Errors are raised.
void ExpFestCSV();
// One holiday's line: "d de <month> (global)" for a yearly holiday (Concepto
// exactly "G"), else the date as dd-mmm-yy.
QString LineaFestivo(int fecha, const QVariant& concepto);

} // namespace Menus

namespace Exportar {
// Date and time texts of the exports.
QString FechaCorta(int dia);    // 01/02/2024
QString FechaMedia(int dia);    // 01-feb-24
QString HoraLarga(int minutos); // 08:30:00
// Creates or replaces the file with the text (UTF-8) in one write.
void EscribirArchivo(const QString& ruta, const QString& texto);
// The same with the bytes as they are.
void EscribirArchivo(const QString& ruta, const QByteArray& bytes);
} // namespace Exportar
