/*
 * Tests shifts about to be written against the stored ranges of the same employees on the
 * neighbouring days. The public functions end in evaluar, which first works out the employees and
 * the span of days it needs, then loads their ranges through TramosVecinos and decides each shift
 * in memory. A single shift is handled as a batch of one, so both ways follow the same rules. Rows
 * come from glbConexion and the rule for following shifts from glbOpciones.
 */
#include "database/BaseDatosSolapes.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "database/BaseDatosIdentidadTipos.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace BaseDatos {

namespace {

// Employees per query: keeps the bound values under the engine's limit.
constexpr int EmpleadosPorConsulta = 500;

// The employee fills the upper 32 bits and the day the lower ones. The cast to quint32 comes first
// so that a negative day cannot spread its sign into the employee's half.
quint64 claveDia(int idEmpleado, int dia) {
    return (quint64(quint32(idEmpleado)) << 32) | quint32(dia);
}

// 1320 to 360 (22:00 to 6:00) passes midnight, and so does 480 to 480, which lasts 24 hours.
bool pasaMedianoche(const TramoHora& t) {
    return t.hasta <= t.desde;
}

// The ranges of the employees' shifts on the days of a period, by employee
// and day.
class TramosVecinos {
public:
    // Reads in slices: 1200 employees take queries of 500, 500 and 200, and an empty set takes
    // none.
    TramosVecinos(const QSet<int>& empleados, int primerDia, int ultimoDia) {
        const QList<int> ids(empleados.begin(), empleados.end());
        for (qsizetype i = 0; i < ids.size(); i += EmpleadosPorConsulta)
            leer(ids.mid(i, EmpleadosPorConsulta), primerDia, ultimoDia);
    }
    // The reference points into this object or to the shared empty list, so it must not outlive
    // the object.
    const ListaTramos& de(int idEmpleado, int dia) const {
        static const ListaTramos ninguno;
        const auto it = tramos_.constFind(claveDia(idEmpleado, dia));
        return it == tramos_.cend() ? ninguno : *it;
    }

private:
    void leer(const QList<int>& ids, int primerDia, int ultimoDia) {
        QStringList marcas;
        for (qsizetype i = 0; i < ids.size(); ++i)
            marcas << QStringLiteral("?");
        // The inner join yields no row for a shift whose type has no ranges, which is why absences
        // never collide.
        Statement s = glbConexion.prepare(
            QStringLiteral("SELECT Turnos.IdEmpleado, Turnos.Dia, Tramos.Desde, Tramos.Hasta "
                           "FROM Turnos INNER JOIN Tramos ON Turnos.IdTipoDia = Tramos.IdTipoDia "
                           "WHERE Turnos.Dia BETWEEN ? AND ? AND Turnos.IdEmpleado IN (%1) "
                           "ORDER BY Turnos.IdEmpleado, Turnos.Dia, Tramos.Desde")
                .arg(marcas.join(QLatin1Char(','))));
        s.bind(1, primerDia).bind(2, ultimoDia);
        // Parameters 1 and 2 are the days, so the first employee is number 3.
        for (qsizetype i = 0; i < ids.size(); ++i)
            s.bind(int(i) + 3, ids[i]);
        while (s.step())
            tramos_[claveDia(s.getInt(0), s.getInt(1))].push_back({s.getInt(2), s.getInt(3)});
    }
    QHash<quint64, ListaTramos> tramos_;
};

// A range of the day before that runs past midnight reaches into the day:
// it collides when the option forbids any shift after it, or when it ends
// after the new shift starts.
bool chocaAnterior(const ListaTramos& anterior, int inicio, bool prohib) {
    return std::any_of(anterior.begin(), anterior.end(), [&](const TramoHora& t) {
        // With a range ending at 360, a new start at 360 only touches, while 300 collides because
        // 360 > 300.
        return pasaMedianoche(t) && (prohib || t.hasta > inicio);
    });
}

// The new shift reaches into the day after: it collides with any shift there
// under the option, otherwise with a range that starts before it ends.
bool chocaPosterior(const ListaTramos& posterior, int fin, bool prohib) {
    return std::any_of(posterior.begin(), posterior.end(),
                       [&](const TramoHora& t) { return prohib || t.desde < fin; });
}

bool pruebaAnterior(const TurnoPropuesto& t) {
    return t.lado != LadoSolape::Posterior;
}
// Posterior looks at the day after whatever diaSiguiente says; Ambos does so only when it is set.
bool pruebaPosterior(const TurnoPropuesto& t) {
    return t.lado == LadoSolape::Posterior || (t.lado == LadoSolape::Ambos && t.diaSiguiente);
}

std::vector<int> evaluar(const std::vector<TurnoPropuesto>& turnos) {
    std::vector<int> resultados(turnos.size(), SinSolape);
    QSet<int> empleados;
    // An end below the start marks the span as not yet set; the first shift replaces both values.
    int primero = 0, ultimo = -1;
    for (const auto& t : turnos) {
        // On day 10, Ambos past midnight needs days 9 to 11, Ambos without it and Anterior only
        // day 9, and Posterior only day 11.
        const int desde = pruebaAnterior(t) ? t.dia - 1 : t.dia + 1;
        const int hasta = pruebaPosterior(t) ? t.dia + 1 : t.dia - 1;
        if (ultimo < primero) {
            primero = desde;
            ultimo = hasta;
        } else {
            primero = std::min(primero, desde);
            ultimo = std::max(ultimo, hasta);
        }
        empleados.insert(t.idEmpleado);
    }
    if (turnos.empty()) return resultados;
    // One span serves the whole batch, so days nobody asked about may be read too; they do no harm
    // because lookups go by exact employee and day.
    const TramosVecinos vecinos(empleados, primero, ultimo);
    const bool prohib = glbOpciones.prohibDiaSig;
    for (std::size_t i = 0; i < turnos.size(); ++i) {
        const TurnoPropuesto& t = turnos[i];
        if (pruebaAnterior(t) &&
            chocaAnterior(vecinos.de(t.idEmpleado, t.dia - 1), t.inicio, prohib))
            resultados[i] = SolapeAnterior;
        else if (pruebaPosterior(t) &&
                 chocaPosterior(vecinos.de(t.idEmpleado, t.dia + 1), t.fin, prohib))
            resultados[i] = SolapePosterior;
    }
    return resultados;
}

int evaluarUno(const TurnoPropuesto& t) {
    return evaluar({t}).front();
}

} // namespace

int BuscaSolapes(int dia, int idEmpleado, int inicio, int fin, bool diaSiguiente) {
    ErrorScope ambito("BaseDatos \\ BuscaSolapes");
    try {
        return evaluarUno({idEmpleado, dia, inicio, fin, diaSiguiente, LadoSolape::Ambos});
    } catch (...) {
        manejarYRelanzar();
    }
}

bool BuscaSolapesIzq(int dia, int idEmpleado, int inicio) {
    ErrorScope ambito("BaseDatos \\ BuscaSolapesIzq");
    try {
        // The end 0 is a filler: Anterior never tests the day after.
        return evaluarUno({idEmpleado, dia, inicio, 0, false, LadoSolape::Anterior}) != SinSolape;
    } catch (...) {
        manejarYRelanzar();
    }
}

bool BuscaSolapesDcha(int dia, int idEmpleado, int fin) {
    ErrorScope ambito("BaseDatos \\ BuscaSolapesDcha");
    try {
        // The start 0 is a filler: Posterior never tests the day before.
        return evaluarUno({idEmpleado, dia, 0, fin, true, LadoSolape::Posterior}) != SinSolape;
    } catch (...) {
        manejarYRelanzar();
    }
}

std::vector<int> BuscaSolapesVarios(const std::vector<TurnoPropuesto>& turnos) {
    ErrorScope ambito("BaseDatos \\ BuscaSolapesVarios");
    try {
        return evaluar(turnos);
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace BaseDatos
