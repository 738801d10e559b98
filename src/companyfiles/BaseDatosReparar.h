#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The repair of a damaged company file: what can still be read is written
// into a fresh file with the template's tables.
namespace BaseDatos {

struct PerdidaTabla {
    QString tabla;
    qint64 recuperados = 0;
    qint64 perdidos = 0;    // rows left behind; -1 when the count could not be read
    bool incompleta = false; // part of the table could not be read
    qint64 rehechos = 0;     // rows rebuilt (counted as recovered) with part of their columns
    QStringList camposPerdidos; // the columns those rows lost
};

struct InformeReparacion {
    QList<PerdidaTabla> tablas;
    // The tables that lost rows, one per line ("  Turnos: 12 registros"),
    // empty when nothing was lost.
    QString perdidas() const;
    // The tables whose rows were rebuilt with part of their columns, one per
    // line ("  Empleados: 2 registros, sin Dpto, Nombre"), empty when none.
    QString rehechas() const;
};

// Writes into `destino` (a new file, encrypted with `clave` when not empty)
// the tables, indexes and view of the template and every row of the damaged
// file `danada` (opened with `clave`) that can still be read, table by table
// in key order, keys kept; unreadable parts are skipped, a lost row of a
// master table (one that others hang on, such as an employee) is rebuilt from
// an intact index with what the index holds, rows whose related row was lost
// all the same go too, and a built-in row of the template that was lost is
// put back. The damaged file is only read. Throws when nothing can be read
// (its first page or schema is gone).
InformeReparacion RepararEmpresa(const QString& danada, const QByteArray& clave,
                                 const QString& destino);

} // namespace BaseDatos
