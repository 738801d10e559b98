#pragma once

#include <QString>
#include <QStringList>

class Database;

// The report of employees whose shifts fall outside their employment dates.
namespace ConsistenciaDB {
// The nicknames of employees with a shift after their leaving date, and with
// a shift before their joining date (a day equal to the date is fine).
QStringList TrasCese(Database& db);
QStringList AntesAntiguedad(Database& db);
// The texts of the two boxes.
QString TextoTrasCese(const QStringList& apodos);
QString TextoAntesAntiguedad(const QStringList& apodos);
// Principal.ConsistenciaDB: shows zero, one or two information boxes. A failed
// query shows "Existen inconsistencias en la base de datos.", is logged and
// raised again.
void ConsistenciaDB(Database& db);
} // namespace ConsistenciaDB
