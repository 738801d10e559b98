#include "grids/monthly/BloqueHorarios.h"

#include "platform/Database.h"
#include "platform/Statement.h"

#include <QStringList>

namespace Horario {

QString BloqueDatos::lista() const {
    QStringList l;
    l.reserve(qsizetype(empleados.size()));
    for (int id : empleados) l << QString::number(id);
    return l.join(QLatin1Char(','));
}

QString BloqueDatos::marcadores() const {
    if (empleados.empty()) return QStringLiteral("NULL");
    QString m;
    m.reserve(qsizetype(empleados.size()) * 2);
    for (std::size_t i = 0; i < empleados.size(); ++i) m += i ? QStringLiteral(",?") : QStringLiteral("?");
    return m;
}

int BloqueDatos::ligar(Statement& s, int primero) const {
    for (int id : empleados) s.bind(primero++, id);
    return primero;
}

Cambios::Cambios(Database& db) : db_(db), inicio_(db.valor("SELECT total_changes()").toLongLong()) {}

bool Cambios::hubo() const {
    return db_.valor("SELECT total_changes()").toLongLong() != inicio_;
}

} // namespace Horario
