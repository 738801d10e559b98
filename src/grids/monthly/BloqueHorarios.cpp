/*
 * Passes a block's employees to SQL through a temporary table, and tells whether a connection has
 * changed rows. preparar() must run again whenever empleados changes, on the connection that will
 * use marcadores().
 */
#include "grids/monthly/BloqueHorarios.h"

#include "platform/Database.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

#include <QStringList>

namespace Horario {

QString BloqueDatos::lista() const {
    QStringList l;
    l.reserve(qsizetype(empleados.size()));
    for (int id : empleados) l << QString::number(id);
    return l.join(QLatin1Char(','));
}

void BloqueDatos::preparar(Database& db) const {
    db.exec("CREATE TEMP TABLE IF NOT EXISTS BloqueEmpleados (IdEmpleado INTEGER PRIMARY KEY)");
    Savepoint sp(db);
    db.exec("DELETE FROM temp.BloqueEmpleados");
    // OR IGNORE lets an id appear twice in empleados without breaking the primary key.
    Statement s = db.prepare("INSERT OR IGNORE INTO temp.BloqueEmpleados (IdEmpleado) VALUES (?)");
    for (int id : empleados) {
        s.reset();
        s.bind(1, id).exec();
    }
    sp.commit();
}

QString BloqueDatos::marcadores() const {
    return QStringLiteral("SELECT IdEmpleado FROM temp.BloqueEmpleados");
}

// marcadores() holds no parameters, so the caller's next one keeps the index primero.
int BloqueDatos::ligar(Statement&, int primero) const {
    return primero;
}

Cambios::Cambios(Database& db) : db_(db), inicio_(db.valor("SELECT total_changes()").toLongLong()) {}

// total_changes() also counts the rows preparar() inserts, so build a Cambios after that call to
// see only later writes.
bool Cambios::hubo() const {
    return db_.valor("SELECT total_changes()").toLongLong() != inicio_;
}

} // namespace Horario
