// Kinds 0, 1, 11, 12 and 13: the ranges of the shift types.
#include "rules/clsRegla.h"

#include "core/Fechas.h"

#include <algorithm>

QString TextoDiaRegla(int dia);
QString HorasTexto(float horas);

namespace {

constexpr std::size_t kUmbralTramos = 4000;

QString hora(int minutos) {
    // The remainder brings a minute past midnight back into the day: 1500 is shown as minute 60.
    return Fechas::FormateaMinutos(minutos % 1440, 0);
}

// Runs of ranges of one type that follow each other without a gap.
std::vector<std::vector<TramoTipo>> tramosSeguidos(const TipoTurnoCargado& t) {
    // Only an exact match of end and next start joins two ranges, so they must come in order of
    // start. 480-840, 840-1080 and 1140-1200 give two runs; a type without ranges gives none.
    std::vector<std::vector<TramoTipo>> runs;
    for (const TramoTipo& tr : t.tramos) {
        if (!runs.empty() && runs.back().back().hasta == tr.desde)
            runs.back().push_back(tr);
        else
            runs.push_back({tr});
    }
    return runs;
}

} // namespace

// Measures each range of each worked shift by itself, even when two of them touch;
// tramoHorasContiguos is the check that adds those up. The findings are gathered before a row is
// written, because their number decides between a list and a single summary.
void clsRegla::tramoHoras(bool maximo) {
    struct Hallazgo {
        int emp, dia;
        TramoTipo tramo;
    };
    std::vector<Hallazgo> hallados;
    const int limite = r_.valor * 60;
    for (const EmpleadoRevision& e : datos_.empleados()) {
        if (!filtro_.count(e.id)) continue;
        for (const DiaTurno& d : e.dias) {
            if (d.dia < inicio_ || d.dia > fin_ || !d.trabajado()) continue;
            for (const TramoTipo& t : d.tipo->tramos) {
                const int m = MinutosTramo(t);
                // Both comparisons are strict: with a valor of 8 the limit is 480 minutes, and a
                // range of exactly 480 is reported neither as too long nor as too short.
                if (maximo ? m > limite : m < limite) hallados.push_back({e.id, d.dia, t});
            }
        }
    }
    const QString v = QString::number(r_.valor);
    // 4000 findings are still listed one by one; from 4001 on a single row gives their number.
    if (hallados.size() > kUmbralTramos) {
        filaVarios(QStringLiteral("Hay ") + QString::number(hallados.size()) +
                   (maximo ? QStringLiteral(" tramos con más de ") : QStringLiteral(" tramos con menos de ")) +
                   v + QStringLiteral(" hs."));
        return;
    }
    // The progress follows the ranges found as they are listed.
    for (std::size_t i = 0; i < hallados.size(); ++i) {
        const Hallazgo& h = hallados[i];
        fila(h.emp, h.dia,
             (maximo ? QStringLiteral("Más de ") : QStringLiteral("Menos de ")) + v +
                 QStringLiteral(" hs. en un tramo (de ") + hora(h.tramo.desde) + QStringLiteral(" a ") +
                 hora(h.tramo.hasta) + QStringLiteral(")"));
        avance(i + 1, hallados.size());
    }
}

void clsRegla::listaTurnosDeTipos(const std::unordered_set<int>& tipos,
                                  const std::function<QString(const TipoTurnoCargado&)>& mensaje) {
    // No type can match an empty set, so the days need not be read at all.
    if (tipos.empty()) return;
    // One row per shift of those types in the period; the progress follows them.
    porFila(
        inicio_, fin_ + 1, [&](const DiaTurno& d) { return tipos.count(d.tipo->id) ? 1 : 0; },
        [&](const EmpleadoRevision& e, std::size_t i, int) { fila(e.id, e.dias[i].dia, mensaje(*e.dias[i].tipo)); });
}

// Judges the shift types of the catalogue first and looks for their shifts afterwards. Ranges that
// touch count as one: 480-840 and 840-1080 make 10 hours, over a limit of 8 although neither range
// is. Absence types are passed over.
void clsRegla::tramoHorasContiguos(bool maximo) {
    std::unordered_set<int> tipos;
    for (const auto& [id, t] : datos_.catalogo().tipos()) {
        if (t.esAusencia()) continue;
        for (const auto& run : tramosSeguidos(t)) {
            float horas = 0;
            for (const TramoTipo& tr : run) horas += float(MinutosTramo(tr)) / 60.0f;
            // One offending run is enough to mark the type, and the set absorbs further ones, so a
            // shift gets one row however many of its runs offend.
            if (maximo ? horas > float(r_.valor) : horas < float(r_.valor)) tipos.insert(id);
        }
    }
    const QString m = (maximo ? QStringLiteral("Más de ") : QStringLiteral("Menos de ")) +
                      QString::number(r_.valor) + QStringLiteral(" hs. en un tramo");
    listaTurnosDeTipos(tipos, [&](const TipoTurnoCargado&) { return m; });
}

// Step 2 of kinds 11 to 13: the shifts of the offending types in the
// period, in employee and day order. The list stops at 500 shifts; at 499 or
// more, one summary row per offending type (in type order, with shifts in
// the period or not) stands for all of them.
void clsRegla::turnosDeTiposConTope(const std::vector<int>& tipos,
                                    const std::function<QString(const TipoTurnoCargado&)>& detalle,
                                    const std::function<QString(const TipoTurnoCargado&)>& resumen) {
    constexpr std::size_t kTope = 500;
    // 498 shifts are still listed singly. Reading can stop at 500 because 499 already settles that
    // the summary is used.
    constexpr std::size_t kResumen = 499;
    if (tipos.empty()) return;
    // The set serves the lookup for each shift; the vector is kept for the summary, whose rows
    // follow its order.
    const std::unordered_set<int> ofensivos(tipos.begin(), tipos.end());
    struct Turno {
        int emp, dia;
        const TipoTurnoCargado* tipo;
    };
    std::vector<Turno> turnos;
    const auto& emps = datos_.empleados();
    for (std::size_t i = 0; i < emps.size() && turnos.size() < kTope; ++i) {
        const EmpleadoRevision& e = emps[i];
        if (!filtro_.count(e.id)) continue;
        // The binary search needs each employee's days sorted by day, as DatosRevision::cargar
        // leaves them.
        auto it = std::lower_bound(e.dias.begin(), e.dias.end(), inicio_,
                                   [](const DiaTurno& d, int dia) { return d.dia < dia; });
        for (; it != e.dias.end() && it->dia <= fin_ && turnos.size() < kTope; ++it)
            if (ofensivos.count(it->tipo->id)) turnos.push_back({e.id, it->dia, it->tipo});
    }
    if (turnos.size() >= kResumen) {
        for (int id : tipos)
            if (const TipoTurnoCargado* t = datos_.catalogo().buscar(id)) filaVarios(resumen(*t));
        return;
    }
    for (std::size_t i = 0; i < turnos.size(); ++i) {
        fila(turnos[i].emp, turnos[i].dia, detalle(*turnos[i].tipo));
        avance(i + 1, turnos.size());
    }
}

namespace {
// The shift types of the catalogue in id order.
std::vector<const TipoTurnoCargado*> tiposEnOrden(const CatalogoTipos& c) {
    // The pointers refer to entries of the catalogue, which must outlive the list. Sorting by id
    // is what gives the summary rows their fixed order.
    std::vector<const TipoTurnoCargado*> v;
    for (const auto& [id, t] : c.tipos()) v.push_back(&t);
    std::sort(v.begin(), v.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
    return v;
}
} // namespace

// Compares the gaps between neighbouring ranges of each type with the limit, then leaves the
// shifts to turnosDeTiposConTope.
void clsRegla::entreTramos(bool maximo) {
    std::vector<int> tipos;
    const int limite = r_.valor * 60;
    for (const TipoTurnoCargado* t : tiposEnOrden(datos_.catalogo())) {
        for (std::size_t i = 1; i < t->tramos.size(); ++i) {
            const TramoTipo& a = t->tramos[i - 1];
            // The end is the start plus the length, not hasta, so that it stays on the same
            // running scale of minutes as the next start.
            const int finA = a.desde + MinutosTramo(a);
            const int hueco = t->tramos[i].desde - finA;
            // A gap of 0 means the ranges touch and is not a short pause. With a valor of 2,
            // ranges 480-840 and 900-1080 leave 60 minutes, under 120, and are reported by the
            // minimum check; a gap of exactly 120 passes both.
            if (maximo ? hueco > limite : (hueco > 0 && hueco < limite)) {
                tipos.push_back(t->id);
                // Each type may enter the vector only once, since a repeated id would repeat its
                // summary row.
                break;
            }
        }
    }
    const QString v = QString::number(r_.valor);
    const QString mas = maximo ? QStringLiteral("Más de ") : QStringLiteral("Menos de ");
    const QString tienen = maximo ? QStringLiteral(" tienen más de ") : QStringLiteral(" tienen menos de ");
    turnosDeTiposConTope(
        tipos,
        [&](const TipoTurnoCargado& t) {
            return mas + v + QStringLiteral(" hs. entre tramos seguidos (Tipo de Turno \"") + t.abrev +
                   QStringLiteral("\")");
        },
        [&](const TipoTurnoCargado& t) {
            return QStringLiteral("Todos los turnos con Tipo de Turno \"") + t.abrev + QStringLiteral("\"") +
                   tienen + v + QStringLiteral(" hs. entre un tramo y el siguiente.");
        });
}

// With contiguos, touching ranges count as one. 480-840, 840-1080 and 1140-1200 are then 2 instead
// of 3, so a valor of 2 reports the type only when contiguos is false.
void clsRegla::tramosMax(bool contiguos) {
    std::vector<int> tipos;
    for (const TipoTurnoCargado* t : tiposEnOrden(datos_.catalogo())) {
        const std::size_t n = contiguos ? tramosSeguidos(*t).size() : t->tramos.size();
        if (n > std::size_t(r_.valor)) tipos.push_back(t->id);
    }
    const QString v = QString::number(r_.valor);
    turnosDeTiposConTope(
        tipos,
        [&](const TipoTurnoCargado& t) {
            return QStringLiteral("Turno con más de ") + v + QStringLiteral(" tramos (Tipo de Turno \"") + t.abrev +
                   QStringLiteral("\")");
        },
        [&](const TipoTurnoCargado& t) {
            return QStringLiteral("Todos los turnos con Tipo de Turno \"") + t.abrev +
                   QStringLiteral("\" tienen más de ") + v +
                   (contiguos ? QStringLiteral(" tramos.") : QStringLiteral(" tramos"));
        });
}
