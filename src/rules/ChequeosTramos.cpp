// Kinds 0, 1, 11, 12 and 13: the ranges of the shift types.
#include "rules/clsRegla.h"

#include "core/Fechas.h"

QString TextoDiaRegla(int dia);
QString HorasTexto(float horas);

namespace {

constexpr std::size_t kUmbralTramos = 4000;

QString hora(int minutos) {
    return Fechas::FormateaMinutos(minutos % 1440, 0);
}

// Runs of ranges of one type that follow each other without a gap.
std::vector<std::vector<TramoTipo>> tramosSeguidos(const TipoTurnoCargado& t) {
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

void clsRegla::tramoHoras(bool maximo) {
    struct Hallazgo {
        int emp, dia;
        TramoTipo tramo;
    };
    std::vector<Hallazgo> hallados;
    const int limite = r_.valor * 60;
    porEmpleado([&](const EmpleadoRevision& e) {
        for (const DiaTurno& d : e.dias) {
            if (d.dia < inicio_ || d.dia > fin_ || !d.trabajado()) continue;
            for (const TramoTipo& t : d.tipo->tramos) {
                const int m = MinutosTramo(t);
                if (maximo ? m > limite : m < limite) hallados.push_back({e.id, d.dia, t});
            }
        }
    });
    const QString v = QString::number(r_.valor);
    if (hallados.size() > kUmbralTramos) {
        filaVarios(QStringLiteral("Hay ") + QString::number(hallados.size()) +
                   (maximo ? QStringLiteral(" tramos con más de ") : QStringLiteral(" tramos con menos de ")) +
                   v + QStringLiteral(" hs."));
        return;
    }
    for (const Hallazgo& h : hallados)
        fila(h.emp, h.dia,
             (maximo ? QStringLiteral("Más de ") : QStringLiteral("Menos de ")) + v +
                 QStringLiteral(" hs. en un tramo (de ") + hora(h.tramo.desde) + QStringLiteral(" a ") +
                 hora(h.tramo.hasta) + QStringLiteral(")"));
}

void clsRegla::listaTurnosDeTipos(const std::unordered_set<int>& tipos,
                                  const std::function<QString(const TipoTurnoCargado&)>& mensaje) {
    if (tipos.empty()) return;
    porEmpleado([&](const EmpleadoRevision& e) {
        for (const DiaTurno& d : e.dias)
            if (d.dia >= inicio_ && d.dia <= fin_ && tipos.count(d.tipo->id))
                fila(e.id, d.dia, mensaje(*d.tipo));
    });
}

void clsRegla::tramoHorasContiguos(bool maximo) {
    std::unordered_set<int> tipos;
    for (const auto& [id, t] : datos_.catalogo().tipos()) {
        if (t.esAusencia()) continue;
        for (const auto& run : tramosSeguidos(t)) {
            float horas = 0;
            for (const TramoTipo& tr : run) horas += float(MinutosTramo(tr)) / 60.0f;
            if (maximo ? horas > float(r_.valor) : horas < float(r_.valor)) tipos.insert(id);
        }
    }
    const QString m = (maximo ? QStringLiteral("Más de ") : QStringLiteral("Menos de ")) +
                      QString::number(r_.valor) + QStringLiteral(" hs. en un tramo");
    listaTurnosDeTipos(tipos, [&](const TipoTurnoCargado&) { return m; });
}

void clsRegla::entreTramos(bool maximo) {
    std::unordered_set<int> tipos;
    const int limite = r_.valor * 60;
    for (const auto& [id, t] : datos_.catalogo().tipos()) {
        for (std::size_t i = 1; i < t.tramos.size(); ++i) {
            const TramoTipo& a = t.tramos[i - 1];
            const int finA = a.desde + MinutosTramo(a);
            const int hueco = t.tramos[i].desde - finA;
            if (maximo ? hueco > limite : (hueco > 0 && hueco < limite)) tipos.insert(id);
        }
    }
    const QString v = QString::number(r_.valor);
    listaTurnosDeTipos(tipos, [&](const TipoTurnoCargado& t) {
        return (maximo ? QStringLiteral("Más de ") : QStringLiteral("Menos de ")) + v +
               QStringLiteral(" hs. entre tramos seguidos (Tipo de Turno \"") + t.abrev +
               QStringLiteral("\")");
    });
}

void clsRegla::tramosMax(bool contiguos) {
    std::unordered_set<int> tipos;
    for (const auto& [id, t] : datos_.catalogo().tipos()) {
        const std::size_t n = contiguos ? tramosSeguidos(t).size() : t.tramos.size();
        if (n > std::size_t(r_.valor)) tipos.insert(id);
    }
    const QString v = QString::number(r_.valor);
    listaTurnosDeTipos(tipos, [&](const TipoTurnoCargado& t) {
        return QStringLiteral("Turno con más de ") + v + QStringLiteral(" tramos (Tipo de Turno \"") +
               t.abrev + QStringLiteral("\")");
    });
}
