#include "incidences/ConsultasIncidencias.h"

#include "platform/Database.h"

namespace ConsultasIncidencias {

std::vector<int> EmpleadosActivos(Database& db, int desde, int hasta, bool porNombre) {
    Statement s = db.prepare(
        QStringLiteral("SELECT IdEmpleado FROM Empleados"
                       " WHERE (Cese IS NULL OR Cese >= ?1) AND (FechaAntig IS NULL OR FechaAntig <= ?2)"
                       " ORDER BY %1 COLLATE ES, IdEmpleado")
            .arg(porNombre ? QStringLiteral("Nombre") : QStringLiteral("Apodo")));
    s.bindAll(desde, hasta);
    std::vector<int> ids;
    while (s.step())
        ids.push_back(s.getInt(0));
    return ids;
}

FilasIncidencia ValoresTipo(Database& db, int idIncidencia, int desde, int hasta) {
    // The days of the period first (index on Dia), then their values: the
    // work follows the period, not the whole history. The totals need no
    // order; sorting by employee made SQLite walk the (employee, day) index
    // for every employee, several times slower on a large company.
    Statement s = db.prepare(
        "SELECT DiaEmple.IdEmpleado, DiaEmple.Dia, Incidencias.Valor"
        " FROM DiaEmple CROSS JOIN Incidencias ON DiaEmple.IdDiaEmple = Incidencias.IdDiaEmple"
        " WHERE DiaEmple.Dia BETWEEN ?1 AND ?2 AND Incidencias.IdIncidencia = ?3");
    s.bindAll(desde, hasta, idIncidencia);
    return FilasIncidencia::leer(s);
}

std::optional<double> ValorGuardado(Database& db, int idIncidencia, int idEmpleado, int dia) {
    Statement s = db.prepare(
        "SELECT Incidencias.Valor FROM DiaEmple INNER JOIN Incidencias"
        " ON DiaEmple.IdDiaEmple = Incidencias.IdDiaEmple"
        " WHERE DiaEmple.IdEmpleado = ?1 AND DiaEmple.Dia = ?2 AND Incidencias.IdIncidencia = ?3"
        " ORDER BY Incidencias.IdIncidencias LIMIT 1");
    s.bindAll(idEmpleado, dia, idIncidencia);
    if (s.step() && !s.isNull(0)) return s.getDouble(0);
    return std::nullopt;
}

int CuentaValores(Database& db, int idIncidencia) {
    Statement s = db.prepare("SELECT COUNT(IdIncidencias) AS Cuenta FROM Incidencias WHERE IdIncidencia = ?1");
    s.bind(1, idIncidencia);
    return s.step() ? s.getInt(0) : 0;
}

} // namespace ConsultasIncidencias
