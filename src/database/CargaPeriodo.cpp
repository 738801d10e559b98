/*
 * Loads the shifts or day extras of a period with a few queries and then answers questions per
 * employee and day from memory. Shifts point at their types inside a CatalogoTipos, so the
 * catalogue is read first and TurnosPeriodo shares its ownership to keep those pointers valid.
 * Both period loaders work in two passes: main rows fill a vector and an index by employee and
 * day, then detail rows are attached through a temporary map from row id to vector position.
 * SeleccionEmpleados applies the same employee filter to both passes.
 */
#include "database/CargaPeriodo.h"

#include "platform/Database.h"

#include <unordered_set>

namespace {

// Sets of up to this many employees go into the query as bound parameters;
// larger ones are read with the whole period and picked in memory.
constexpr std::size_t kMaxIdsEnConsulta = 200;

// How a loader narrows its query to the employees asked for.
class SeleccionEmpleados {
public:
    // No ids means no restriction. Three ids give " AND IdEmpleado IN (?,?,?)" for that column,
    // and 201 ids leave the SQL unchanged and go into the set. The column name is pasted in as
    // text, so it must be a fixed name from the code.
    SeleccionEmpleados(const FiltroEmpleados& f, const char* columna) {
        if (f.ids.empty()) return;
        if (f.ids.size() <= kMaxIdsEnConsulta) {
            ids_ = f.ids;
            sql_ = QStringLiteral(" AND %1 IN (").arg(QLatin1String(columna));
            for (std::size_t i = 0; i < ids_.size(); ++i)
                sql_ += i ? QStringLiteral(",?") : QStringLiteral("?");
            sql_ += QLatin1Char(')');
        } else {
            enMemoria_.insert(f.ids.begin(), f.ids.end());
            filtraEnMemoria_ = true;
        }
    }
    const QString& sql() const { return sql_; }
    // Binds the ids from parameter index primero on.
    void bind(Statement& s, int primero) const {
        // Does nothing when the SQL got no placeholders, so loaders can call it in every case. The
        // index must follow the caller's own parameters.
        for (std::size_t i = 0; i < ids_.size(); ++i)
            s.bind(primero + int(i), ids_[i]);
    }
    // Loaders must ask this for each main row, since with a large set the query returns all
    // employees.
    bool admite(int id) const { return !filtraEnMemoria_ || enMemoria_.count(id) != 0; }

private:
    QString sql_;
    std::vector<int> ids_;
    std::unordered_set<int> enMemoria_;
    bool filtraEnMemoria_ = false;
};

} // namespace

// A type without ranges is not special.
bool TipoTurnoCargado::especial() const {
    for (const TramoTipo& t : tramos)
        if (t.pasaMedianoche()) return true;
    return false;
}

CatalogoTipos CatalogoTipos::cargar(Database& db) {
    CatalogoTipos c;
    Statement tipos = db.prepare("SELECT IdTipoDia, TipoDia, Nombre, Color FROM TiposDia");
    while (tipos.step()) {
        TipoTurnoCargado t;
        t.id = tipos.getInt(0);
        t.abrev = tipos.getText(1);
        t.nombre = tipos.getText(2);
        t.color = tipos.getInt(3);
        c.tipos_.emplace(t.id, std::move(t));
    }
    // This order fixes each range's position in tramos, and the departments of a shift are stored
    // by that same position.
    Statement tramos = db.prepare(
        "SELECT IdTipoDia, IdTramo, Desde, Hasta FROM Tramos ORDER BY IdTipoDia, Desde, IdTramo");
    while (tramos.step()) {
        const auto it = c.tipos_.find(tramos.getInt(0));
        // Ranges left without a type are skipped.
        if (it == c.tipos_.end()) continue;
        it->second.tramos.push_back({tramos.getInt(1), tramos.getInt(2), tramos.getInt(3)});
    }
    return c;
}

// The pointer leads into the catalogue's map and is valid only while the catalogue lives.
const TipoTurnoCargado* CatalogoTipos::buscar(int idTipoDia) const {
    const auto it = tipos_.find(idTipoDia);
    return it == tipos_.end() ? nullptr : &it->second;
}

TurnosPeriodo TurnosPeriodo::cargar(Database& db, int primerDia, int ultimoDia,
                                    const FiltroEmpleados& empleados) {
    // Reads a new catalogue on every call and, by the default argument, the departments too.
    return cargar(db, std::make_shared<const CatalogoTipos>(CatalogoTipos::cargar(db)), primerDia,
                  ultimoDia, empleados);
}

TurnosPeriodo TurnosPeriodo::cargar(Database& db, std::shared_ptr<const CatalogoTipos> catalogo,
                                    int primerDia, int ultimoDia,
                                    const FiltroEmpleados& empleados, Departamentos departamentos) {
    // A backwards period is accepted: 20 to 10 is read as 10 to 20.
    if (primerDia > ultimoDia) std::swap(primerDia, ultimoDia);
    TurnosPeriodo p;
    // The catalogue must not be null, because each row below is looked up in it.
    p.catalogo_ = std::move(catalogo);
    p.primerDia_ = primerDia;
    p.ultimoDia_ = ultimoDia;

    const SeleccionEmpleados sel(empleados, "IdEmpleado");
    Statement turnos =
        db.prepare(QStringLiteral("SELECT IdTurno, IdEmpleado, Dia, IdTipoDia FROM Turnos"
                                  " WHERE Dia BETWEEN ? AND ?") +
                   sel.sql());
    turnos.bindAll(primerDia, ultimoDia);
    sel.bind(turnos, 3);
    std::unordered_map<int, std::size_t> porIdTurno;
    while (turnos.step()) {
        const int idEmpleado = turnos.getInt(1);
        if (!sel.admite(idEmpleado)) continue;
        const TipoTurnoCargado* tipo = p.catalogo_->buscar(turnos.getInt(3));
        if (!tipo) continue; // its type was deleted: the next cleaning removes it
        TurnoCargado t;
        t.idTurno = turnos.getInt(0);
        t.idEmpleado = idEmpleado;
        t.dia = turnos.getInt(2);
        t.tipo = tipo;
        // One shift per employee and day; should a writer have left two, the
        // first read wins.
        if (!p.indice_.emplace(CargaPeriodo::clave(t.idEmpleado, t.dia), p.turnos_.size()).second)
            continue;
        // Both maps store the size before push_back, which is the position the shift is about to
        // get; moving push_back up would shift them by one. Positions are used because pointers
        // would break when the vector grows. A skipped duplicate never enters porIdTurno, so its
        // departments are dropped as well.
        porIdTurno.emplace(t.idTurno, p.turnos_.size());
        p.turnos_.push_back(std::move(t));
    }
    // Without shifts there is nothing to attach departments to, so the second query is saved.
    if (p.turnos_.empty() || departamentos == Departamentos::Omitir) return p;

    const SeleccionEmpleados selDtos(empleados, "Turnos.IdEmpleado");
    // Types 1 to 4 are absences and are left out. A Null department also drops out, because its
    // comparison with '' is not true.
    Statement dtos =
        db.prepare(QStringLiteral("SELECT DtosTrabajados.IdTurno, DtosTrabajados.IdTramo,"
                                  " DtosTrabajados.Departamento FROM Turnos"
                                  " JOIN DtosTrabajados ON DtosTrabajados.IdTurno = Turnos.IdTurno"
                                  " WHERE Turnos.Dia BETWEEN ? AND ? AND Turnos.IdTipoDia > 4"
                                  " AND trim(DtosTrabajados.Departamento) <> ''") +
                   selDtos.sql());
    dtos.bindAll(primerDia, ultimoDia);
    selDtos.bind(dtos, 3);
    while (dtos.step()) {
        const auto it = porIdTurno.find(dtos.getInt(0));
        // Discards rows of shifts the first pass did not keep, including employees outside a large
        // set, so admite is not needed again.
        if (it == porIdTurno.end()) continue;
        TurnoCargado& t = p.turnos_[it->second];
        const int idTramo = dtos.getInt(1);
        const auto& tramos = t.tipo->tramos;
        // Turns the range id into its position. With ranges 7 and 9, a row for 9 sizes the list to
        // two and fills the second place, leaving the first empty.
        for (std::size_t i = 0; i < tramos.size(); ++i) {
            if (tramos[i].idTramo != idTramo) continue;
            // A range of another type (the shift changed type) is ignored.
            if (t.departamentos.empty()) t.departamentos.resize(tramos.size());
            // If a range has several rows, the first one read stays.
            if (t.departamentos[i].isEmpty()) t.departamentos[i] = dtos.getText(2);
            break;
        }
    }
    return p;
}

// Null means no shift was loaded for that pair, which is also the answer for days outside the
// period. The pointer is valid while this object lives unchanged.
const TurnoCargado* TurnosPeriodo::turno(int idEmpleado, int dia) const {
    const auto it = indice_.find(CargaPeriodo::clave(idEmpleado, dia));
    return it == indice_.end() ? nullptr : &turnos_[it->second];
}

// A stored value of 0 and a missing incidence give the same answer.
double ExtraDia::incidencia(int idIncidencia) const {
    for (const auto& [id, valor] : incidencias)
        if (id == idIncidencia) return valor;
    return 0.0;
}

ExtrasPeriodo ExtrasPeriodo::cargar(Database& db, int primerDia, int ultimoDia,
                                    const FiltroEmpleados& empleados) {
    if (primerDia > ultimoDia) std::swap(primerDia, ultimoDia);
    ExtrasPeriodo p;
    const SeleccionEmpleados sel(empleados, "IdEmpleado");
    Statement dias = db.prepare(QStringLiteral("SELECT IdDiaEmple, IdEmpleado, Dia, Notas, Color"
                                               " FROM DiaEmple WHERE Dia BETWEEN ? AND ?") +
                                sel.sql());
    dias.bindAll(primerDia, ultimoDia);
    sel.bind(dias, 3);
    std::unordered_map<int, std::size_t> porIdDia;
    while (dias.step()) {
        ExtraDia e;
        e.idDiaEmple = dias.getInt(0);
        e.idEmpleado = dias.getInt(1);
        if (!sel.admite(e.idEmpleado)) continue;
        e.dia = dias.getInt(2);
        e.notas = dias.getText(3);
        e.color = dias.getInt(4);
        // As with shifts, the first row read for an employee and day wins, and a later one loses
        // its incidences too.
        if (!p.indice_.emplace(CargaPeriodo::clave(e.idEmpleado, e.dia), p.extras_.size()).second)
            continue;
        porIdDia.emplace(e.idDiaEmple, p.extras_.size());
        p.extras_.push_back(std::move(e));
    }
    if (p.extras_.empty()) return p;

    const SeleccionEmpleados selInci(empleados, "DiaEmple.IdEmpleado");
    // Going through DiaEmple lets the period and employee filters apply to the incidences, which
    // are tied to it by IdDiaEmple.
    Statement incis = db.prepare(
        QStringLiteral("SELECT Incidencias.IdDiaEmple, Incidencias.IdIncidencia,"
                       " Incidencias.Valor FROM DiaEmple"
                       " JOIN Incidencias ON Incidencias.IdDiaEmple = DiaEmple.IdDiaEmple"
                       " WHERE DiaEmple.Dia BETWEEN ? AND ?") +
        selInci.sql());
    incis.bindAll(primerDia, ultimoDia);
    selInci.bind(incis, 3);
    while (incis.step()) {
        const auto it = porIdDia.find(incis.getInt(0));
        if (it == porIdDia.end()) continue;
        // The query sets no order, so the list has none to rely on. Repeated types are kept as
        // separate entries, and incidencia returns the first.
        p.extras_[it->second].incidencias.emplace_back(incis.getInt(1), incis.getDouble(2));
    }
    return p;
}

// Null means no row was loaded for that day. A row that exists may still hold nothing, so callers
// who care should also ask vacio.
const ExtraDia* ExtrasPeriodo::extra(int idEmpleado, int dia) const {
    const auto it = indice_.find(CargaPeriodo::clave(idEmpleado, dia));
    return it == indice_.end() ? nullptr : &extras_[it->second];
}
