#include "statistics/FuentesEstadistica.h"

#include "database/CargaPeriodo.h"
#include "platform/Collation.h"
#include "platform/Database.h"

#include <QHash>
#include <algorithm>
#include <deque>
#include <unordered_map>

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

// The period's shifts read in one pass; with departments, also the
// departments worked, kept in `almacen` (which the shifts point into).
std::vector<TurnoFuente> leer(Database& db, const CatalogoTipos& catalogo, int desde, int hasta,
                              std::deque<std::vector<QString>>* almacen) {
    // (IdTramo, department) per shift that has any.
    std::unordered_map<int, std::vector<std::pair<int, QString>>> porTurno;
    if (almacen) {
        Statement d = db.prepare(
            "SELECT DtosTrabajados.IdTurno, DtosTrabajados.IdTramo, DtosTrabajados.Departamento"
            " FROM Turnos JOIN DtosTrabajados ON DtosTrabajados.IdTurno = Turnos.IdTurno"
            " WHERE Turnos.Dia BETWEEN ? AND ? AND Turnos.IdTipoDia > 4");
        d.bindAll(desde, hasta);
        while (d.step())
            if (!d.isNull(2)) porTurno[d.getInt(0)].emplace_back(d.getInt(1), d.getText(2));
    }
    std::vector<TurnoFuente> v;
    v.reserve(std::size_t(std::max(0, hasta - desde + 1)) * 64);
    Statement s = db.prepare("SELECT IdTurno, IdEmpleado, Dia, IdTipoDia FROM Turnos"
                             " WHERE Dia BETWEEN ? AND ?");
    s.bindAll(desde, hasta);
    while (s.step()) {
        const TipoTurnoCargado* tipo = catalogo.buscar(s.getInt(3));
        if (!tipo) continue; // its type was deleted: the next cleaning removes it
        TurnoFuente t{s.getInt(1), s.getInt(2), tipo, nullptr};
        if (almacen && !porTurno.empty()) {
            const auto it = porTurno.find(s.getInt(0));
            if (it != porTurno.end()) {
                // A range of another type (the shift changed type) is ignored;
                // of two rows for one range the first wins.
                std::vector<QString> nombres(tipo->tramos.size());
                for (const auto& [idTramo, nombre] : it->second)
                    for (std::size_t i = 0; i < tipo->tramos.size(); ++i)
                        if (tipo->tramos[i].idTramo == idTramo && nombres[i].isEmpty()) nombres[i] = nombre;
                almacen->push_back(std::move(nombres));
                t.dptos = &almacen->back();
            }
        }
        v.push_back(t);
    }
    ordenar(v);
    return v;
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
