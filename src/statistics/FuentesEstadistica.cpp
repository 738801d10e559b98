#include "statistics/FuentesEstadistica.h"

#include "database/CargaPeriodo.h"
#include "platform/Collation.h"
#include "platform/Database.h"

#include <QHash>
#include <algorithm>
#include <deque>

namespace {

// A shift as the rows are made from it: its type and, when any range has
// one, the department worked in each range (by position).
struct TurnoFuente {
    int idEmpleado = 0;
    int dia = 0;
    const TipoTurnoCargado* tipo = nullptr;
    const std::vector<QString>* dptos = nullptr;
    QString departamento(std::size_t i) const {
        return dptos && i < dptos->size() ? (*dptos)[i] : QString();
    }
};

// In the order the engine needs: by employee, then by day.
void ordenar(std::vector<TurnoFuente>& v) {
    std::sort(v.begin(), v.end(), [](const TurnoFuente& a, const TurnoFuente& b) {
        return a.idEmpleado != b.idEmpleado ? a.idEmpleado < b.idEmpleado : a.dia < b.dia;
    });
}

// Shifts in day order put by employee, keeping the day order within each:
// one pass to count each employee's shifts, one to place them. Employee ids
// are small numbers; far larger ones fall back to a stable sort.
std::vector<TurnoFuente> porEmpleado(std::vector<TurnoFuente> enDias) {
    int mayor = 0;
    for (const TurnoFuente& t : enDias) mayor = std::max(mayor, t.idEmpleado);
    if (mayor > 4 * int(enDias.size()) + 100000 || std::any_of(enDias.begin(), enDias.end(),
                                                               [](const TurnoFuente& t) { return t.idEmpleado < 0; })) {
        std::stable_sort(enDias.begin(), enDias.end(),
                         [](const TurnoFuente& a, const TurnoFuente& b) { return a.idEmpleado < b.idEmpleado; });
        return enDias;
    }
    std::vector<std::size_t> inicio(std::size_t(mayor) + 2, 0);
    for (const TurnoFuente& t : enDias) ++inicio[std::size_t(t.idEmpleado) + 1];
    for (std::size_t i = 1; i < inicio.size(); ++i) inicio[i] += inicio[i - 1];
    std::vector<TurnoFuente> v(enDias.size());
    for (const TurnoFuente& t : enDias) v[inicio[std::size_t(t.idEmpleado)]++] = t;
    return v;
}

std::vector<TurnoFuente> deTurnos(const TurnosPeriodo& p, int soloEmpleado = 0) {
    std::vector<TurnoFuente> v;
    v.reserve(soloEmpleado ? 0 : p.turnos().size());
    for (const TurnoCargado& t : p.turnos())
        if (!soloEmpleado || t.idEmpleado == soloEmpleado)
            v.push_back({t.idEmpleado, t.dia, t.tipo, t.departamentos.empty() ? nullptr : &t.departamentos});
    ordenar(v);
    return v;
}

template <typename Admite>
FuentesEstadistica::Filas filasDe(const std::vector<TurnoFuente>& turnos, Admite&& admite) {
    FuentesEstadistica::Filas f;
    f.tramos.filas.reserve(turnos.size() * 3 / 2);
    for (const TurnoFuente& t : turnos) {
        if (t.tipo->esAusencia()) {
            f.ausencias.filas.push_back({t.dia, t.idEmpleado, t.tipo->id});
            continue;
        }
        const auto& tramos = t.tipo->tramos;
        for (std::size_t i = 0; i < tramos.size(); ++i)
            if (admite(t, i))
                f.tramos.filas.push_back({t.dia, t.idEmpleado, tramos[i].desde, tramos[i].hasta});
    }
    return f;
}

std::vector<FuentesEstadistica::GrupoDepartamento> agrupar(const std::vector<TurnoFuente>& turnos) {
    std::vector<FuentesEstadistica::GrupoDepartamento> grupos(1); // 0: no department
    QHash<QString, std::size_t> indice; // by folded name
    QHash<QString, std::size_t> porTexto; // by the text as stored: folded once per text
    for (const TurnoFuente& t : turnos) {
        if (t.tipo->esAusencia()) continue;
        const auto& tramos = t.tipo->tramos;
        for (std::size_t i = 0; i < tramos.size(); ++i) {
            const QString texto = t.departamento(i);
            auto conocido = porTexto.constFind(texto);
            if (conocido == porTexto.cend()) {
                std::size_t nuevo = 0;
                const QString dpto = texto.trimmed();
                if (!dpto.isEmpty()) {
                    const QString clave = Collation::clave(dpto);
                    auto it = indice.constFind(clave);
                    if (it == indice.cend()) {
                        grupos.push_back({dpto, {}});
                        it = indice.insert(clave, grupos.size() - 1);
                    }
                    nuevo = *it;
                }
                conocido = porTexto.insert(texto, nuevo);
            }
            const std::size_t g = *conocido;
            grupos[g].tramos.filas.push_back({t.dia, t.idEmpleado, tramos[i].desde, tramos[i].hasta});
        }
    }
    return grupos;
}

// Ids of shifts closer than this are read in one run of the department index.
constexpr qint64 HuecoRacha = 64;

// The departments worked in the shifts whose ids are given (sorted, each with
// its position in `turnos`), kept in `almacen`, which the shifts then point
// into. The ids are taken in runs of near ids, each run read forwards along
// the department index with one statement, so the index is walked page after
// page however the rows lie in the file, and merged in memory with the ids.
// Each name is kept once and shared by every row that writes it alike.
void leerDptos(Database& db, const std::vector<std::pair<qint64, std::size_t>>& ids,
               std::vector<TurnoFuente>& turnos, std::deque<std::vector<QString>>& almacen) {
    QHash<QString, QString> nombres;
    Statement d = db.prepare("SELECT IdTurno, IdTramo, Departamento FROM DtosTrabajados"
                             " WHERE IdTurno BETWEEN ? AND ? ORDER BY IdTurno");
    std::size_t i = 0;
    while (i < ids.size()) {
        std::size_t fin = i + 1;
        while (fin < ids.size() && ids[fin].first - ids[fin - 1].first <= HuecoRacha) ++fin;
        d.reset();
        d.bindAll(ids[i].first, ids[fin - 1].first);
        std::size_t k = i;
        while (d.step()) {
            const qint64 id = d.getInt64(0);
            while (k < fin && ids[k].first < id) ++k;
            if (k == fin) break;
            if (ids[k].first != id || d.isNull(2)) continue; // a shift of another period or type
            TurnoFuente& t = turnos[ids[k].second];
            const auto& tramos = t.tipo->tramos;
            if (!t.dptos) {
                almacen.emplace_back(tramos.size());
                t.dptos = &almacen.back();
            }
            auto& propios = almacen.back();
            // A range of another type (the shift changed type) is ignored;
            // of two rows for one range the first wins.
            const int idTramo = d.getInt(1);
            for (std::size_t r = 0; r < tramos.size(); ++r)
                if (tramos[r].idTramo == idTramo && propios[r].isEmpty()) {
                    const QString texto = d.getText(2);
                    auto it = nombres.constFind(texto);
                    if (it == nombres.cend()) it = nombres.insert(texto, texto);
                    propios[r] = *it;
                }
        }
        i = fin;
    }
}

// The period's shifts read in one pass; with departments, also the
// departments worked, kept in `almacen` (which the shifts point into).
std::vector<TurnoFuente> leer(Database& db, const CatalogoTipos& catalogo, int desde, int hasta,
                              std::deque<std::vector<QString>>* almacen) {
    std::vector<TurnoFuente> v;
    v.reserve(std::size_t(std::max(0, hasta - desde + 1)) * 64);
    std::vector<std::pair<qint64, std::size_t>> ids; // worked shifts, for their departments
    if (almacen) ids.reserve(v.capacity());
    Statement s = db.prepare("SELECT IdTurno, IdEmpleado, Dia, IdTipoDia FROM Turnos"
                             " WHERE Dia BETWEEN ? AND ? ORDER BY Dia"); // the day index gives the order
    s.bindAll(desde, hasta);
    while (s.step()) {
        const TipoTurnoCargado* tipo = catalogo.buscar(s.getInt(3));
        if (!tipo) continue; // its type was deleted: the next cleaning removes it
        if (almacen && !tipo->esAusencia() && !tipo->tramos.empty()) ids.emplace_back(s.getInt64(0), v.size());
        v.push_back({s.getInt(1), s.getInt(2), tipo, nullptr});
    }
    if (almacen && !ids.empty()) {
        std::sort(ids.begin(), ids.end());
        leerDptos(db, ids, v, *almacen);
    }
    return porEmpleado(std::move(v));
}

} // namespace

namespace FuentesEstadistica {

Filas DeTurnos(const TurnosPeriodo& turnos) {
    return filasDe(deTurnos(turnos), [](const TurnoFuente&, std::size_t) { return true; });
}

Filas DeEmpleado(const TurnosPeriodo& turnos, int idEmpleado,
                 const std::optional<QString>& departamento) {
    Filas f = filasDe(deTurnos(turnos, idEmpleado), [&](const TurnoFuente& t, std::size_t i) {
        if (!departamento) return true;
        const QString d = t.departamento(i);
        return !d.isEmpty() && Collation::iguales(d, *departamento);
    });
    f.tramos.conEmpleado = false;
    f.ausencias.conEmpleado = false;
    return f;
}

std::vector<GrupoDepartamento> PorDepartamento(const TurnosPeriodo& turnos) {
    return agrupar(deTurnos(turnos));
}

Filas LeerPeriodo(Database& db, const CatalogoTipos& catalogo, int desde, int hasta) {
    return filasDe(leer(db, catalogo, desde, hasta, nullptr),
                   [](const TurnoFuente&, std::size_t) { return true; });
}

std::vector<GrupoDepartamento> LeerPorDepartamento(Database& db, const CatalogoTipos& catalogo,
                                                   int desde, int hasta) {
    std::deque<std::vector<QString>> almacen;
    return agrupar(leer(db, catalogo, desde, hasta, &almacen));
}

} // namespace FuentesEstadistica
