#include "generator/EscrituraGeneracion.h"

#include "core/clsErrores.h"
#include "database/Abreviaturas.h"
#include "database/BaseDatosIdentidadTipos.h"
#include "platform/Database.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

#include <QSet>
#include <unordered_map>
#include <unordered_set>

namespace EscrituraGeneracion {
namespace {

qint64 claveEmpleadoDia(int empleado, int dia) { return (qint64(empleado) << 32) | quint32(dia); }

// The company type each generator type is written as.
std::vector<int> idsDeTipos(Database& db, const std::vector<TipoGenerado>& tipos, int& creados) {
    std::vector<int> ids;
    auto buscar = db.prepare("SELECT IdTipoDia FROM TiposDia WHERE TipoDia = ? COLLATE ES ORDER BY IdTipoDia");
    auto insertar = db.prepare("INSERT INTO TiposDia (TipoDia, Nombre) VALUES (?, ?)");
    for (const auto& t : tipos) {
        int id = 0;
        if (!t.abrev.isEmpty()) {
            buscar.reset();
            buscar.bind(1, t.abrev);
            if (buscar.step()) id = buscar.getInt(0);
        }
        if (id < 1) {
            const QString abrev = t.abrev.isEmpty() ? Abreviaturas::AsignarAbrev(db) : t.abrev;
            insertar.reset();
            insertar.bind(1, abrev);
            if (t.nombre.isEmpty()) insertar.bind(2, nullptr);
            else insertar.bind(2, t.nombre);
            insertar.exec();
            id = int(db.lastInsertId());
            BaseDatos::ListaTramos tramos;
            for (const auto& [ini, fin] : t.tramos) tramos.push_back({ini % 1440, fin >= 1440 ? fin - 1440 : fin});
            BaseDatos::InsertarTramo(db, tramos, id);
            ++creados;
        }
        ids.push_back(id);
    }
    return ids;
}

} // namespace

Resultado Escribir(Database& db, const Generacion& g, const CalendarioGen& cal, bool asignarDptos,
                   const Progreso& progreso) {
    ErrorScope ambito("BaseDatos \\ GenAsignaTurnos");
    Resultado res;
    const int n = int(g.empleados.size());
    const int ultimoDia = g.primerDia + g.numDias - 1;
    try {
        Transaction tr(db);
        // The days the generator filled, as runs.
        std::vector<bool> omitido(std::size_t(g.numDias));
        for (int d = 0; d < g.numDias; ++d) {
            const int dia = g.primerDia + d;
            omitido[std::size_t(d)] = DiaOmitido(g.omitFest, cal.esFestivo(dia), cal.esDescansoSemanal(dia));
        }
        std::vector<std::pair<int, int>> rachas;
        for (int d = 0; d < g.numDias; ++d) {
            if (omitido[std::size_t(d)]) continue;
            if (!rachas.empty() && rachas.back().second == g.primerDia + d - 1) rachas.back().second = g.primerDia + d;
            else rachas.emplace_back(g.primerDia + d, g.primerDia + d);
        }
        const QString soloTrabajados = g.modoVacs == 3 ? QString() : QStringLiteral(" AND IdTipoDia > 4");
        auto borrarDptos = db.prepare(QStringLiteral("DELETE FROM DtosTrabajados WHERE IdTurno IN (SELECT IdTurno "
                                                     "FROM Turnos WHERE IdEmpleado = ? AND Dia BETWEEN ? AND ?") +
                                      soloTrabajados + QStringLiteral(")"));
        auto borrar = db.prepare(QStringLiteral("DELETE FROM Turnos WHERE IdEmpleado = ? AND Dia BETWEEN ? AND ?") +
                                 soloTrabajados);
        for (int id : g.empleados) {
            for (const auto& [a, b] : rachas) {
                borrarDptos.reset();
                borrarDptos.bindAll(id, a, b);
                borrarDptos.exec();
                borrar.reset();
                borrar.bindAll(id, a, b);
                borrar.exec();
            }
        }
        // What stays on the period's days (absences kept, omitted days).
        std::unordered_set<qint64> ocupados;
        const std::unordered_set<int> elegidos(g.empleados.begin(), g.empleados.end());
        {
            auto s = db.prepare("SELECT IdEmpleado, Dia FROM Turnos WHERE Dia BETWEEN ? AND ?");
            s.bindAll(g.primerDia, ultimoDia);
            while (s.step())
                if (elegidos.count(s.getInt(0))) ocupados.insert(claveEmpleadoDia(s.getInt(0), s.getInt(1)));
        }
        const std::vector<int> ids = idsDeTipos(db, g.tipos, res.tiposCreados);
        std::unordered_map<int, std::vector<int>> tramosDeTipo;
        std::unordered_map<int, QString> dptoDe;
        if (asignarDptos) {
            auto s = db.prepare("SELECT IdTipoDia, IdTramo FROM Tramos ORDER BY IdTipoDia, Desde, IdTramo");
            while (s.step()) tramosDeTipo[s.getInt(0)].push_back(s.getInt(1));
            auto e = db.prepare("SELECT IdEmpleado, Dpto FROM Empleados");
            while (e.step())
                if (elegidos.count(e.getInt(0))) dptoDe[e.getInt(0)] = e.getText(1);
        }
        auto insertar = db.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)");
        auto insertarDpto = db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)");
        for (int d = 0; d < g.numDias; ++d) {
            const int dia = g.primerDia + d;
            for (int e = 0; e < n; ++e) {
                const int v = g.valor(d, e);
                if (v <= 0 || std::size_t(v) > ids.size()) continue;
                const int emp = g.empleados[std::size_t(e)];
                if (omitido[std::size_t(d)] || ocupados.count(claveEmpleadoDia(emp, dia))) {
                    ++res.saltados;
                    continue;
                }
                const int tipo = ids[std::size_t(v - 1)];
                insertar.reset();
                insertar.bindAll(emp, dia, tipo);
                insertar.exec();
                ocupados.insert(claveEmpleadoDia(emp, dia));
                ++res.insertados;
                if (!asignarDptos) continue;
                const QString dpto = dptoDe[emp];
                if (dpto.isEmpty()) continue;
                const qint64 idTurno = db.lastInsertId();
                for (int tramo : tramosDeTipo[tipo]) {
                    insertarDpto.reset();
                    insertarDpto.bind(1, idTurno);
                    insertarDpto.bind(2, tramo);
                    insertarDpto.bind(3, dpto);
                    insertarDpto.exec();
                }
            }
            if (progreso) progreso(PorcentajePar(d, g.numDias));
        }
        tr.commit();
        res.ok = true;
    } catch (...) {
        glbErrores.ManejoError();
        res.ok = false;
        res.error = glbErrores.ErrorDescription();
        res.insertados = 0;
        res.tiposCreados = 0;
        return res;
    }
    if (res.saltados > 0)
        glbErrores.ManejoError(KvError(kvObjectError + 2095, QStringLiteral("BaseDatos/GenAsignaTurnos"),
                                       QStringLiteral("%1 turnos generados en días que conservan su turno no se han "
                                                      "escrito")
                                           .arg(res.saltados)));
    return res;
}

} // namespace EscrituraGeneracion
