#include "mergesplit/IndicesAparte.h"

#include "platform/Database.h"

void IndicesAparte::apartar(const QString& nombre) {
    Statement s = db_.prepare("SELECT sql FROM main.sqlite_master WHERE type = 'index' AND name = ? AND sql IS NOT NULL");
    s.bind(1, nombre);
    if (!s.step()) return;
    const QString sql = s.getText(0);
    s.reset();
    soltar(nombre, sql);
}

void IndicesAparte::apartarDeTablas(const QStringList& tablas) {
    QList<std::pair<QString, QString>> indices;
    {
        Statement s = db_.prepare("SELECT name, sql, tbl_name FROM main.sqlite_master "
                                  "WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid");
        while (s.step())
            if (tablas.isEmpty() || tablas.contains(s.getText(2), Qt::CaseInsensitive))
                indices.append({s.getText(0), s.getText(1)});
    }
    for (const auto& [nombre, sql] : indices) soltar(nombre, sql);
}

void IndicesAparte::soltar(const QString& nombre, const QString& sql) {
    if (db_.valor("SELECT EXISTS (SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = 'sqlite_stat1')")
            .toInt() != 0) {
        Statement s = db_.prepare("SELECT tbl, idx, stat FROM main.sqlite_stat1 WHERE idx = ?");
        s.bind(1, nombre);
        while (s.step()) estadisticas_.append({s.getText(0), s.getText(1), s.getText(2)});
    }
    QString citado = nombre;
    // The index is built again from its table's rows: its freed pages need
    // not be overwritten (the engine's secure delete) on the way.
    const int seguro = db_.valor("PRAGMA main.secure_delete").toInt();
    db_.exec("PRAGMA main.secure_delete = 0");
    db_.exec(QStringLiteral("DROP INDEX main.\"%1\"").arg(citado.replace(QLatin1Char('"'), QStringLiteral("\"\""))));
    db_.exec(QStringLiteral("PRAGMA main.secure_delete = %1").arg(seguro));
    definiciones_ << sql;
}

// The engine sorts each new index in runs the size of the page cache: small
// runs stay in the processor's cache and are sorted on helper threads, where
// one run of the whole index is slower by a quarter or more.
void IndicesAparte::construir() {
    if (definiciones_.isEmpty()) return;
    const qint64 cache = db_.valor("PRAGMA main.cache_size").toLongLong();
    const qint64 hilos = db_.valor("PRAGMA threads").toLongLong();
    db_.exec("PRAGMA main.cache_size = -4096");
    db_.exec("PRAGMA threads = 4");
    for (const QString& indice : definiciones_) db_.exec(indice);
    definiciones_.clear();
    for (const Estadistica& e : std::as_const(estadisticas_))
        db_.prepare("INSERT INTO main.sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)").bindAll(e.tabla, e.indice, e.valor).exec();
    estadisticas_.clear();
    db_.exec(QStringLiteral("PRAGMA threads = %1").arg(hilos));
    db_.exec(QStringLiteral("PRAGMA main.cache_size = %1").arg(cache));
}
