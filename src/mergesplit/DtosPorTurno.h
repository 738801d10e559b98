#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

class Database;

// The departments worked of a company: its rows by shift (in the order the
// table gives them within a shift), each department name kept once.
struct DtosPorTurno {
    struct Fila {
        qint64 turno = 0;
        qint64 tramo = 0;
        int dpto = 0; // index into nombres
    };
    std::vector<Fila> filas;
    std::vector<QString> nombres;
    std::vector<QByteArray> utf8; // each name as stored
    std::vector<bool> vacios;     // the name is blank

    // Every row of the company.
    static DtosPorTurno leer(Database& db);
    // The rows `sql` gives (shift, range, department), in that order of columns.
    static DtosPorTurno leer(Database& db, const char* sql);

    // The rows of one shift.
    std::pair<const Fila*, const Fila*> de(qint64 turno) const;
    // The department of one range of a shift; empty when none.
    QString dto(qint64 turno, qint64 tramo) const;

private:
    void llenar(Database& db, const char* sql);
};
