#include "database/BaseDatosPuestos.h"

#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/clsErrores.h"

#include <QHash>
#include <QStringList>

namespace BaseDatos {

namespace {

quint64 claveDiaTipo(int dia, int idTipoDia) {
    return (quint64(quint32(dia)) << 32) | quint32(idTipoDia);
}

// Employees on each shift type named by the posts and day of the period.
QHash<quint64, int> contarTurnos(Database& db, int primerDia, int ultimoDia,
                                 const std::vector<TipoTurnoGen>& puestos) {
    QList<int> tipos;
    for (const TipoTurnoGen& p : puestos)
        if (!tipos.contains(p.Id())) tipos << p.Id();
    QStringList marcas;
    for (qsizetype i = 0; i < tipos.size(); ++i)
        marcas << QStringLiteral("?");
    // "+IdTipoDia" keeps the engine on the day index: a period is narrow,
    // the shifts of a type span years.
    Statement s = db.prepare(
        QStringLiteral("SELECT Dia, IdTipoDia, count(DISTINCT IdEmpleado) FROM Turnos "
                       "WHERE Dia BETWEEN ? AND ? AND +IdTipoDia IN (%1) GROUP BY Dia, IdTipoDia")
            .arg(marcas.join(QLatin1Char(','))));
    s.bind(1, primerDia).bind(2, ultimoDia);
    for (qsizetype i = 0; i < tipos.size(); ++i)
        s.bind(int(i) + 3, tipos[i]);
    QHash<quint64, int> cuentas;
    while (s.step())
        cuentas.insert(claveDiaTipo(s.getInt(0), s.getInt(1)), s.getInt(2));
    return cuentas;
}

bool diaIncompleto(int dia, const std::vector<TipoTurnoGen>& puestos,
                   const QHash<quint64, int>& cuentas) {
    const int w = Fechas::DiaSemanaLunes(dia) - 1; // element 0 is Monday
    QHash<int, int> requeridos;                    // running sum per shift type
    for (const TipoTurnoGen& p : puestos) {
        // Every entry of the type adds to its sum, also one that does not
        // apply on this weekday; only the entries that apply are checked.
        const int r = requeridos.value(p.Id()) + p.Num();
        requeridos.insert(p.Id(), r);
        if (p.DiasProhib().Elemento(w)) continue;
        if (r > 0 && cuentas.value(claveDiaTipo(dia, p.Id())) < r) return true;
    }
    return false;
}

} // namespace

std::vector<bool> PuestosIncompletos(int primerDia, int ultimoDia) {
    return PuestosIncompletos(primerDia, ultimoDia, glbPuestosDiarios);
}

std::vector<bool> PuestosIncompletos(int primerDia, int ultimoDia,
                                     const std::vector<TipoTurnoGen>& puestos) {
    return PuestosIncompletos(glbConexion, primerDia, ultimoDia, puestos);
}

std::vector<bool> PuestosIncompletos(Database& db, int primerDia, int ultimoDia,
                                     const std::vector<TipoTurnoGen>& puestos) {
    ErrorScope ambito("BaseDatos \\ PuestosIncompletos");
    if (ultimoDia < primerDia) return {};
    std::vector<bool> incompletos(std::size_t(ultimoDia - primerDia + 1), false);
    if (puestos.empty()) return incompletos;
    try {
        const QHash<quint64, int> cuentas = contarTurnos(db, primerDia, ultimoDia, puestos);
        for (int dia = primerDia; dia <= ultimoDia; ++dia)
            incompletos[std::size_t(dia - primerDia)] = diaIncompleto(dia, puestos, cuentas);
    } catch (...) {
        manejarYSeguir();
    }
    return incompletos;
}

} // namespace BaseDatos
