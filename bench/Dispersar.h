#pragma once

#include "platform/Database.h"
#include "platform/Transaction.h"

#include <QStringList>

// Rewrites the shifts of a benchmark company in random row order, so that the
// rows of a period lie scattered over the file.
namespace Dispersar {

// Rewrites a table in random row order under the same name, schema and indexes.
inline void tabla(Database& db, const char* tabla) {
    Transaction t(db);
    QStringList indices;
    Statement s = db.prepare("SELECT type, sql FROM sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL");
    s.bindAll(QString::fromLatin1(tabla));
    QString crear;
    while (s.step()) {
        if (s.getText(0) == QLatin1String("table"))
            crear = s.getText(1);
        else
            indices << s.getText(1);
    }
    const QString nombre = QString::fromLatin1(tabla);
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO Viejo_%1").arg(nombre));
    for (const QString& i : indices) {
        const QString n = i.section(QLatin1Char(' '), 2, 2);
        db.exec(QStringLiteral("DROP INDEX %1").arg(n));
    }
    db.exec(crear);
    db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM Viejo_%1 ORDER BY random()").arg(nombre));
    db.exec(QStringLiteral("DROP TABLE Viejo_%1").arg(nombre));
    for (const QString& i : indices)
        db.exec(i);
    t.commit();
}

// Turnos and DtosTrabajados, then fresh statistics for the planner.
inline void turnos(Database& db) {
    db.exec("PRAGMA foreign_keys = OFF");
    tabla(db, "Turnos");
    tabla(db, "DtosTrabajados");
    db.exec("PRAGMA foreign_keys = ON");
    db.exec("ANALYZE");
}

} // namespace Dispersar
