#include "statistics/FuentesEstadistica.h"

#include "database/CargaPeriodo.h"
#include "platform/Collation.h"

#include <QHash>
#include <algorithm>

namespace {

// The shifts in the order the engine needs: by employee, then by day.
std::vector<const TurnoCargado*> ordenados(const TurnosPeriodo& p) {
    std::vector<const TurnoCargado*> v;
    v.reserve(p.turnos().size());
    for (const TurnoCargado& t : p.turnos())
        v.push_back(&t);
    std::sort(v.begin(), v.end(), [](const TurnoCargado* a, const TurnoCargado* b) {
        return a->idEmpleado != b->idEmpleado ? a->idEmpleado < b->idEmpleado : a->dia < b->dia;
    });
    return v;
}

template <typename Admite>
FuentesEstadistica::Filas filasDe(const std::vector<const TurnoCargado*>& turnos, Admite&& admite) {
    FuentesEstadistica::Filas f;
    for (const TurnoCargado* t : turnos) {
        if (t->tipo->esAusencia()) {
            f.ausencias.filas.push_back({t->dia, t->idEmpleado, t->tipo->id});
            continue;
        }
        const auto& tramos = t->tipo->tramos;
        for (std::size_t i = 0; i < tramos.size(); ++i)
            if (admite(*t, i))
                f.tramos.filas.push_back({t->dia, t->idEmpleado, tramos[i].desde, tramos[i].hasta});
    }
    return f;
}

} // namespace

namespace FuentesEstadistica {

Filas DeTurnos(const TurnosPeriodo& turnos) {
    return filasDe(ordenados(turnos), [](const TurnoCargado&, std::size_t) { return true; });
}

Filas DeEmpleado(const TurnosPeriodo& turnos, int idEmpleado,
                 const std::optional<QString>& departamento) {
    std::vector<const TurnoCargado*> suyos;
    for (const TurnoCargado& t : turnos.turnos())
        if (t.idEmpleado == idEmpleado) suyos.push_back(&t);
    std::sort(suyos.begin(), suyos.end(),
              [](const TurnoCargado* a, const TurnoCargado* b) { return a->dia < b->dia; });
    Filas f = filasDe(suyos, [&](const TurnoCargado& t, std::size_t i) {
        return !departamento || (!t.departamento(i).isEmpty() &&
                                 Collation::iguales(t.departamento(i), *departamento));
    });
    f.tramos.conEmpleado = false;
    f.ausencias.conEmpleado = false;
    return f;
}

std::vector<GrupoDepartamento> PorDepartamento(const TurnosPeriodo& turnos) {
    std::vector<GrupoDepartamento> grupos(1); // 0: no department
    QHash<QString, std::size_t> indice;
    for (const TurnoCargado* t : ordenados(turnos)) {
        if (t->tipo->esAusencia()) continue;
        const auto& tramos = t->tipo->tramos;
        for (std::size_t i = 0; i < tramos.size(); ++i) {
            const QString dpto = t->departamento(i).trimmed();
            std::size_t g = 0;
            if (!dpto.isEmpty()) {
                const QString clave = Collation::clave(dpto);
                auto it = indice.constFind(clave);
                if (it == indice.cend()) {
                    grupos.push_back({dpto, {}});
                    it = indice.insert(clave, grupos.size() - 1);
                }
                g = *it;
            }
            grupos[g].tramos.filas.push_back({t->dia, t->idEmpleado, tramos[i].desde, tramos[i].hasta});
        }
    }
    return grupos;
}

} // namespace FuentesEstadistica
