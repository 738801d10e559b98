#include "database/LimpiezaEmpresa.h"

#include "core/clsErrores.h"
#include "platform/DbError.h"
#include "platform/Transaction.h"

#include <sqlcipher/sqlite3.h>

#include <functional>
#include <vector>

namespace {

// Deletes the rows of a child table whose reference names no parent row (or
// is Null). The distinct references are walked through the child's index (a
// few seeks, not a scan of millions of rows), and only the rows of the
// missing ones are deleted. Table and column names are fixed texts.
void borrarHuerfanos(Database& db, const QString& tabla, const QString& columna,
                     const QString& padre, const QString& clave) {
    Statement faltan = db.prepare(
        QStringLiteral("WITH RECURSIVE v(id) AS (SELECT min(%2) FROM %1"
                       " UNION ALL SELECT (SELECT min(%2) FROM %1 WHERE %2 > v.id) FROM v"
                       " WHERE v.id IS NOT NULL)"
                       " SELECT id FROM v WHERE id IS NOT NULL"
                       " AND NOT EXISTS (SELECT 1 FROM %3 WHERE %3.%4 = v.id)")
            .arg(tabla, columna, padre, clave));
    std::vector<qint64> ids;
    while (faltan.step())
        ids.push_back(faltan.getInt64(0));
    Statement borrar =
        db.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla, columna));
    for (qint64 id : ids) {
        borrar.bind(1, id).exec();
        borrar.reset();
    }
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 IS NULL").arg(tabla, columna));
}

using Paso = std::function<void(Database&)>;

bool interrumpida(const DbError& e) {
    return (e.codigoSqlite() & 0xff) == SQLITE_INTERRUPT;
}

Paso sql(const char* texto) {
    return [texto](Database& db) { db.exec(texto); };
}

// In this order: the department rows of shifts removed by the last steps stay
// until the next cleaning.
const std::vector<Paso>& pasos() {
    static const std::vector<Paso> lista = {
        // Worked types that no shift uses. A type named in the daily staffing
        // posts (option 6, entries "id;posts;weekdays" joined by "/") is kept,
        // or the next open would silently drop its posts.
        sql("DELETE FROM TiposDia WHERE IdTipoDia > 4"
            " AND NOT EXISTS (SELECT 1 FROM Turnos WHERE Turnos.IdTipoDia = TiposDia.IdTipoDia)"
            " AND '/' || ifnull((SELECT Valor FROM Opciones WHERE IdOpcion = 6), '')"
            "     NOT LIKE '%/' || TiposDia.IdTipoDia || ';%'"),
        // Worked types without ranges, even when shifts use them.
        sql("DELETE FROM TiposDia WHERE IdTipoDia > 4"
            " AND NOT EXISTS (SELECT 1 FROM Tramos WHERE Tramos.IdTipoDia = TiposDia.IdTipoDia)"),
        // Department rows without a department.
        sql("DELETE FROM DtosTrabajados WHERE Departamento IS NULL OR trim(Departamento) = ''"),
        // Department rows whose shift is gone.
        sql("DELETE FROM DtosTrabajados WHERE NOT EXISTS"
            " (SELECT 1 FROM Turnos WHERE Turnos.IdTurno = DtosTrabajados.IdTurno)"),
        // Department rows whose range is gone.
        [](Database& db) {
            borrarHuerfanos(db, QStringLiteral("DtosTrabajados"), QStringLiteral("IdTramo"),
                            QStringLiteral("Tramos"), QStringLiteral("IdTramo"));
        },
        // Shifts whose type is gone.
        [](Database& db) {
            borrarHuerfanos(db, QStringLiteral("Turnos"), QStringLiteral("IdTipoDia"),
                            QStringLiteral("TiposDia"), QStringLiteral("IdTipoDia"));
        },
        // Employee-days with no comment, no colour and no incidence value.
        sql("DELETE FROM DiaEmple WHERE (Notas IS NULL OR length(Notas) = 0)"
            " AND (Color IS NULL OR Color = 0)"
            " AND NOT EXISTS (SELECT 1 FROM Incidencias"
            "                 WHERE Incidencias.IdDiaEmple = DiaEmple.IdDiaEmple)"),
    };
    return lista;
}

} // namespace

namespace BaseDatos {

void LimpiarEmpresa(Database& db) {
    ErrorScope pila("BaseDatos \\ LimpiarEmpresa");
    if (!db.abierta()) return;
    try {
        // One commit for all steps; each one's failure is its own.
        Savepoint sp(db);
        for (const Paso& paso : pasos()) {
            try {
                paso(db);
            } catch (const DbError& e) {
                if (interrumpida(e)) throw;
                manejarYSeguir();
            } catch (...) {
                manejarYSeguir();
            }
        }
        sp.commit();
    } catch (const DbError& e) {
        // A statement cut short (the planner stopped the work that cleans):
        // no failure of the cleaning; it ends here and its caller stops.
        if (interrumpida(e)) throw;
        manejarYSeguir();
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace BaseDatos
