/*
 * Loads the departments worked into memory once, so that later lookups by shift need no query.
 * Both leer overloads go through llenar, which stores each distinct name once and leaves filas
 * sorted by shift; de relies on that order for its binary search, and dto scans the rows de
 * returns.
 */
#include "mergesplit/DtosPorTurno.h"

#include "platform/Database.h"
#include "platform/DbError.h"

#include <QHash>
#include <sqlcipher/sqlite3.h>
#include <algorithm>

DtosPorTurno DtosPorTurno::leer(Database& db) {
    DtosPorTurno r;
    r.filas.reserve(static_cast<size_t>(db.valor("SELECT count(*) FROM DtosTrabajados").toLongLong()));
    r.llenar(db, "SELECT IdTurno, IdTramo, Departamento FROM DtosTrabajados");
    return r;
}

DtosPorTurno DtosPorTurno::leer(Database& db, const char* sql) {
    DtosPorTurno r;
    r.llenar(db, sql);
    return r;
}

void DtosPorTurno::llenar(Database& db, const char* sql) {
    DtosPorTurno& r = *this;
    // Millions of rows naming a handful of departments: each name is
    // looked up by its bytes as stored and decoded once, when first met.
    QHash<QByteArray, int> indices;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) lanzarErrorSqlite(db.handle(), rc);
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const char* texto = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        // Asked for after the text call, so it is the length of the UTF-8 form.
        const int largo = sqlite3_column_bytes(s, 2);
        // Wraps SQLite's buffer without copying, valid only until the next step. NULL and '' give
        // the same empty key and share one entry.
        const QByteArray clave = QByteArray::fromRawData(texto ? texto : "", largo);
        auto it = indices.constFind(clave);
        if (it == indices.constEnd()) {
            // The stored key must be a deep copy, because it outlives the row. Its value is the
            // position the name is about to take in nombres, utf8 and vacios, which grow together.
            it = indices.insert(QByteArray(clave.constData(), clave.size()), static_cast<int>(r.nombres.size()));
            r.nombres.push_back(texto ? QString::fromUtf8(texto, largo) : QString());
            r.utf8.push_back(r.nombres.back().toUtf8());
            r.vacios.push_back(r.nombres.back().trimmed().isEmpty());
        }
        r.filas.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1), it.value()});
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) lanzarErrorSqlite(db.handle(), rc);
    // Usually in order of shift already.
    const auto porTurno = [](const Fila& a, const Fila& b) { return a.turno < b.turno; };
    // Stable, so rows of one shift keep the order they were read in, which decides the match dto
    // finds first.
    if (!std::is_sorted(r.filas.begin(), r.filas.end(), porTurno))
        std::stable_sort(r.filas.begin(), r.filas.end(), porTurno);
}

std::pair<const DtosPorTurno::Fila*, const DtosPorTurno::Fila*> DtosPorTurno::de(qint64 turno) const {
    const auto desde = std::lower_bound(filas.begin(), filas.end(), turno,
                                        [](const Fila& f, qint64 t) { return f.turno < t; });
    // With shifts 3, 5, 5, 8, asking for 5 gives positions 1 to 3 (end excluded); asking for 6
    // gives an empty pair at 3.
    auto hasta = desde;
    while (hasta != filas.end() && hasta->turno == turno) ++hasta;
    return {filas.data() + (desde - filas.begin()), filas.data() + (hasta - filas.begin())};
}

QString DtosPorTurno::dto(qint64 turno, qint64 tramo) const {
    const auto [a, b] = de(turno);
    for (const Fila* f = a; f != b; ++f)
        if (f->tramo == tramo) return nombres[static_cast<size_t>(f->dpto)];
    return {};
}
