#include "mergesplit/MotorFusion.h"

#include "core/clsErrores.h"
#include "database/Abreviaturas.h"
#include "database/LimpiezaEmpresa.h"
#include "mergesplit/DtosPorTurno.h"
#include "mergesplit/EmpresaAdjunta.h"
#include "mergesplit/IndicesAparte.h"
#include "mergesplit/LecturaOtra.h"
#include "platform/Database.h"
#include "platform/DbError.h"
#include "platform/Transaction.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <sqlcipher/sqlite3.h>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace {

struct TramoF {
    int desde = 0;
    int hasta = 0;
    qint64 id = 0;
};
using Firma = std::vector<std::pair<int, int>>;

quint64 claveDia(qint64 emple, qint64 dia) {
    return (static_cast<quint64>(emple) << 32) ^ static_cast<quint32>(dia);
}

QString plegar(const QString& s) { return s.toCaseFolded(); }

// A reason of the report: the same text for every shift refused for it, so
// each is made once and shared.
const QString& textoMotivo(const char* texto) {
    static const QString solape = QString::fromUtf8(MotorFusion::MotivoSolape);
    static const QString ausencias = QString::fromUtf8(MotorFusion::MotivoAusencias);
    static const QString vecino = QString::fromUtf8(MotorFusion::MotivoVecino);
    static const QString sinTramos = QString::fromUtf8(MotorFusion::MotivoSinTramos);
    if (texto == MotorFusion::MotivoSolape) return solape;
    if (texto == MotorFusion::MotivoAusencias) return ausencias;
    if (texto == MotorFusion::MotivoVecino) return vecino;
    return sinTramos;
}

Firma firmaDe(const std::vector<TramoF>& t) {
    Firma f;
    f.reserve(t.size());
    for (const auto& x : t) f.emplace_back(x.desde, x.hasta % 1440);
    return f;
}

// The ranges of every shift type of a company, by type, in order of start.
std::unordered_map<qint64, std::vector<TramoF>> leerTramos(Database& db) {
    std::unordered_map<qint64, std::vector<TramoF>> r;
    Statement s = db.prepare("SELECT IdTipoDia, Desde, Hasta, IdTramo FROM Tramos ORDER BY IdTipoDia, Desde, IdTramo");
    while (s.step())
        r[s.getInt64(0)].push_back({s.getInt(1), s.getInt(2) % 1440, s.getInt64(3)});
    return r;
}

// While alive, the long statements of `db` call `f` now and then. What `f`
// raises (the planner's stop) cuts the statement that runs, and comes out of
// ejecutar() in place of the cut.
class ProgresoDurante {
public:
    ProgresoDurante(Database& db, std::function<void()> f) : db_(db), f_(std::move(f)) {
        sqlite3* h = db_.handle();
        db_.ponerProgreso(
            [this, h] {
                if (error_) return;
                try {
                    f_();
                } catch (...) {
                    error_ = std::current_exception();
                    sqlite3_interrupt(h);
                }
            },
            100000);
    }
    ~ProgresoDurante() { db_.ponerProgreso({}); }
    ProgresoDurante(const ProgresoDurante&) = delete;
    ProgresoDurante& operator=(const ProgresoDurante&) = delete;

    template <class F> void ejecutar(F&& paso) {
        try {
            paso();
        } catch (...) {
            if (error_) std::rethrow_exception(error_);
            throw;
        }
        if (error_) std::rethrow_exception(error_);
    }

private:
    Database& db_;
    std::function<void()> f_;
    std::exception_ptr error_;
};

struct TurnoDst {
    qint64 id = 0;
    qint64 tipo = 0;
};

struct PasoFusion {
    PasoFusion(Database& d, Database& o, LecturaOtra& l, bool prohib, std::function<void(int)>& p)
        : dst(d), otra(o), lectura(l), prohibDiaSig(prohib), progreso(p) {}

    Database& dst;
    Database& otra;
    LecturaOtra& lectura;
    bool prohibDiaSig;
    std::function<void(int)>& progreso;
    InformeFusion inf;

    std::unordered_map<qint64, std::vector<TramoF>> tramosDst, tramosOtra;
    std::map<Firma, qint64> tipoPorFirma;
    std::unordered_map<qint64, qint64> idTipos, idTramos, idEmples, idDias, idIncid;
    std::unordered_map<quint64, TurnoDst> turnosDst;
    std::unordered_map<qint64, QString> apodosDst;
    // Employees of the other company the merge adds get ids from here on.
    qint64 primerEmpleNuevo = std::numeric_limits<qint64>::max();
    int empleadosDst = 0; // before the merge
    // Two employees of the other company became one the merge added (their
    // nicknames differ only in accents).
    bool anyadidoDeDos = false;
    // Departments worked of each company.
    DtosPorTurno dtosDst, dtosOtra;

    int barra = 0; // the bar's value now

    void avanzar(int p) {
        barra = p;
        if (progreso) progreso(p);
    }
    // The bar stays; the planner's stop is looked at.
    void seguir() {
        if (progreso) progreso(barra);
    }
    // Row i of n: i x 100 / n, halves to even. Told when the value changes,
    // and every few thousand rows for the planner's stop.
    void avanzarFila(size_t i, size_t n) {
        const int p = static_cast<int>(std::lrint(static_cast<double>(i) * 100.0 / static_cast<double>(n)));
        if (p != barra || i % 4096 == 0) avanzar(p);
    }

    qint64 nuevoTipo(const QString& abrev, const QString& nombre, const std::vector<TramoF>& tramos,
                     std::vector<qint64>* idsNuevos) {
        Statement ins = dst.prepare("INSERT INTO TiposDia (TipoDia, Nombre) VALUES (?, ?)");
        ins.bind(1, abrev);
        if (nombre.isEmpty()) ins.bind(2, nullptr);
        else ins.bind(2, nombre);
        ins.exec();
        const qint64 id = dst.lastInsertId();
        CachedStatement tr = dst.cached("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (?, ?, ?)");
        std::vector<TramoF>& propios = tramosDst[id];
        for (const auto& t : tramos) {
            tr->bindAll(id, t.desde, t.hasta);
            tr->exec();
            tr->reset();
            propios.push_back({t.desde, t.hasta, dst.lastInsertId()});
            if (idsNuevos) idsNuevos->push_back(dst.lastInsertId());
        }
        tipoPorFirma.emplace(firmaDe(tramos), id);
        return id;
    }

    // The merged company (a copy of the priority one) is cleaned like any
    // company; the other one is only read, and its rows that the cleaning
    // would remove are left out as they are read (types without ranges,
    // shifts without a type, department rows without a department).
    void limpiar() {
        BaseDatos::LimpiarEmpresa(dst);
    }

    void tiposTurno() {
        tramosDst = leerTramos(dst);
        tramosOtra = leerTramos(otra);
        QHash<QString, qint64> abrevDst;
        {
            Statement s = dst.prepare("SELECT IdTipoDia, TipoDia FROM TiposDia ORDER BY IdTipoDia");
            while (s.step()) {
                const qint64 id = s.getInt64(0);
                abrevDst.insert(plegar(s.getText(1)), id);
                if (id > 4) tipoPorFirma.emplace(firmaDe(tramosDst[id]), id);
            }
        }
        Statement s = otra.prepare("SELECT IdTipoDia, TipoDia, Nombre FROM TiposDia ORDER BY IdTipoDia");
        while (s.step()) {
            const qint64 id = s.getInt64(0);
            if (id <= 4) {
                idTipos[id] = id;
                continue;
            }
            const QString abrev = s.getText(1);
            const std::vector<TramoF>& tramos = tramosOtra[id];
            if (tramos.empty()) continue; // its shifts are left out
            const auto hallado = tipoPorFirma.find(firmaDe(tramos));
            if (hallado != tipoPorFirma.end()) {
                const qint64 destino = hallado->second;
                idTipos[id] = destino;
                QString suya;
                Statement a = dst.prepare("SELECT TipoDia FROM TiposDia WHERE IdTipoDia = ?");
                a.bind(1, destino);
                if (a.step()) suya = a.getText(0);
                if (plegar(suya) != plegar(abrev)) inf.abrevCambiadas << abrev + QLatin1Char(',') + suya;
                const std::vector<TramoF>& propios = tramosDst[destino];
                for (size_t i = 0; i < tramos.size() && i < propios.size(); ++i)
                    idTramos[tramos[i].id] = propios[i].id;
                continue;
            }
            QString nueva = abrev;
            if (nueva.isEmpty() || abrevDst.contains(plegar(nueva))) {
                nueva = Abreviaturas::AsignarAbrev(dst);
                inf.abrevCambiadas << abrev + QLatin1Char(',') + nueva;
            }
            std::vector<qint64> nuevos;
            const qint64 nuevo = nuevoTipo(nueva, s.getText(2), tramos, &nuevos);
            abrevDst.insert(plegar(nueva), nuevo);
            idTipos[id] = nuevo;
            for (size_t i = 0; i < tramos.size(); ++i) idTramos[tramos[i].id] = nuevos[i];
        }
        for (qint64 i = 1; i <= 4; ++i) idTipos[i] = i;
    }

    void empleados() {
        static const char* const columnas =
            "Apodo, Dpto, Nombre, Apellidos, FechaNac, FechaAntig, Cese, Calle, Ciudad, DP, Provincia, "
            "Pais, Tfno1, Tfno2, Email, NumSegSocial, Observaciones, TipoContrato, RutaFoto";
        // An employee is its nickname, without regard to case: "ana" of one
        // company is "Ana" of the other, while "Alex" and "Álex" are two.
        QHash<QString, qint64> porApodo;
        {
            Statement s = dst.prepare("SELECT IdEmpleado, Apodo FROM Empleados");
            while (s.step()) {
                porApodo.insert(plegar(s.getText(1)), s.getInt64(0));
                apodosDst[s.getInt64(0)] = s.getText(1);
            }
        }
        const int antes = static_cast<int>(porApodo.size());
        empleadosDst = antes;
        Statement ins = dst.prepare(QStringLiteral("INSERT INTO Empleados (%1) VALUES "
                                                   "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                                        .arg(QLatin1String(columnas)));
        Statement s = otra.prepare(QStringLiteral("SELECT IdEmpleado, %1 FROM Empleados ORDER BY IdEmpleado")
                                       .arg(QLatin1String(columnas)));
        while (s.step()) {
            ++inf.empleadosOtra;
            const QString apodo = s.getText(1);
            const auto hallado = porApodo.constFind(plegar(apodo));
            if (hallado != porApodo.constEnd()) {
                idEmples[s.getInt64(0)] = hallado.value();
                if (hallado.value() >= primerEmpleNuevo) anyadidoDeDos = true;
                continue;
            }
            for (int c = 1; c <= 19; ++c) ins.bind(c, s.getValue(c));
            ins.exec();
            ins.reset();
            const qint64 nuevo = dst.lastInsertId();
            primerEmpleNuevo = std::min(primerEmpleNuevo, nuevo);
            porApodo.insert(plegar(apodo), nuevo);
            apodosDst[nuevo] = apodo;
            idEmples[s.getInt64(0)] = nuevo;
            ++inf.empleadosAnyadidos;
        }
        inf.empleadosSoloPrioritaria = antes - (inf.empleadosOtra - inf.empleadosAnyadidos);
    }

    void cursos() {
        std::unordered_set<std::string> tenidos;
        auto clave = [](qint64 emple, const QString& nombre) {
            return std::to_string(emple) + '\x1f' + plegar(nombre.trimmed()).toStdString();
        };
        {
            Statement s = dst.prepare("SELECT IdEmpleado, NombreCurso FROM Cursos");
            while (s.step()) tenidos.insert(clave(s.getInt64(0), s.getText(1)));
        }
        Statement ins = dst.prepare("INSERT INTO Cursos (IdEmpleado, NombreCurso, fechaCurso, Valoracion) "
                                    "VALUES (?, ?, ?, ?)");
        Statement s = otra.prepare("SELECT IdEmpleado, NombreCurso, fechaCurso, Valoracion FROM Cursos ORDER BY IdCurso");
        while (s.step()) {
            const auto emple = idEmples.find(s.getInt64(0));
            if (emple == idEmples.end()) continue; // a course without its employee
            if (!tenidos.insert(clave(emple->second, s.getText(1))).second) continue;
            // A course the merged company refuses is logged and the next one
            // follows; only a stop ends the step.
            try {
                ins.bindAll(emple->second, s.getValue(1), s.getValue(2), s.getValue(3));
                ins.exec();
            } catch (const DbError& e) {
                if ((e.codigoSqlite() & 0xff) == SQLITE_INTERRUPT) throw;
                ErrorScope pila("Fusion \\ FundeCursos");
                manejarYSeguir();
            }
            ins.reset();
        }
    }

    qint64 tipoVecino(qint64 emple, qint64 dia) const {
        const auto it = turnosDst.find(claveDia(emple, dia));
        return it == turnosDst.end() ? 0 : it->second.tipo;
    }

    // True when a worked shift from `desde` to `hasta` of that day collides with
    // the employee's shift of the day before or after in the merged company.
    bool chocaVecinos(qint64 emple, qint64 dia, int desde, int hasta, bool diaSig) {
        if (diaSig) {
            const qint64 sig = tipoVecino(emple, dia + 1);
            if (sig > 4) {
                if (prohibDiaSig) return true;
                const auto& t = tramosDst[sig];
                if (!t.empty() && t.front().desde < hasta) return true;
            }
        }
        const qint64 ant = tipoVecino(emple, dia - 1);
        if (ant > 4) {
            for (const auto& t : tramosDst[ant]) {
                if (t.desde > t.hasta) {
                    if (prohibDiaSig) return true;
                    if (t.hasta > desde) return true;
                    break;
                }
            }
        }
        return false;
    }

    struct Pieza {
        TramoF t;
        int origen = 0; // 1 the merged company's, 2 the other's
    };
    std::vector<Pieza> piezas_; // the ranges of the shift being joined

    // Joins a shift of the other company into the merged shift of the same
    // employee and day; empty when joined, else why not (nothing written).
    QString unir(qint64 turno2, qint64 tipo2, TurnoDst& destino, qint64 emple, qint64 dia) {
        const qint64 tipoDst = destino.tipo;
        if (tipoDst <= 4 && tipo2 <= 4) {
            if (tipoDst == tipo2) return {};
            return textoMotivo(MotorFusion::MotivoAusencias);
        }
        if (tipo2 <= 4) return {}; // the worked shift stays
        std::vector<Pieza>& piezas = piezas_;
        piezas.clear();
        for (const auto& t : tramosOtra[tipo2]) piezas.push_back({t, 2});
        if (tipoDst > 4)
            for (const auto& t : tramosDst[tipoDst]) piezas.push_back({t, 1});
        if (piezas.empty()) return textoMotivo(MotorFusion::MotivoSinTramos);
        // By start, equal starts in their order (a few ranges: no buffer).
        for (size_t i = 1; i < piezas.size(); ++i)
            for (size_t j = i; j > 0 && piezas[j].t.desde < piezas[j - 1].t.desde; --j)
                std::swap(piezas[j], piezas[j - 1]);
        int total = 0;
        for (size_t i = 0; i < piezas.size(); ++i) {
            const TramoF& t = piezas[i].t;
            if (i + 1 < piezas.size()) {
                if (t.hasta <= t.desde) return textoMotivo(MotorFusion::MotivoSolape);
                if (piezas[i + 1].t.desde < t.hasta) return textoMotivo(MotorFusion::MotivoSolape);
                total += t.hasta - t.desde;
            } else {
                total += t.hasta - t.desde + (t.hasta < t.desde ? 1440 : 0);
            }
        }
        if (total > 1440) return textoMotivo(MotorFusion::MotivoSolape);
        const TramoF& ultimo = piezas.back().t;
        if (chocaVecinos(emple, dia, piezas.front().t.desde, ultimo.hasta,
                         ultimo.desde > ultimo.hasta && ultimo.hasta > 0))
            return textoMotivo(MotorFusion::MotivoVecino);

        std::vector<QString> dtos;
        std::vector<TramoF> tramos;
        for (const auto& p : piezas) {
            dtos.push_back(p.origen == 2 ? dtosOtra.dto(turno2, p.t.id) : dtosDst.dto(destino.id, p.t.id));
            tramos.push_back(p.t);
        }
        CachedStatement borra = dst.cached("DELETE FROM DtosTrabajados WHERE IdTurno = ?");
        borra->bind(1, destino.id);
        borra->exec();
        qint64 tipo = 0;
        std::vector<qint64> ids;
        const auto hallado = tipoPorFirma.find(firmaDe(tramos));
        if (hallado != tipoPorFirma.end()) {
            tipo = hallado->second;
            for (const auto& t : tramosDst[tipo]) ids.push_back(t.id);
        } else {
            tipo = nuevoTipo(Abreviaturas::AsignarAbrev(dst), {}, tramos, &ids);
        }
        CachedStatement cambia = dst.cached("UPDATE Turnos SET IdTipoDia = ? WHERE IdTurno = ?");
        cambia->bindAll(tipo, destino.id);
        cambia->exec();
        CachedStatement ins = dst.cached("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)");
        // Every range gets its row, one without a department an empty text.
        for (size_t i = 0; i < ids.size() && i < dtos.size(); ++i) {
            ins->bindAll(destino.id, ids[i], dtos[i].isNull() ? QStringLiteral("") : dtos[i]);
            ins->exec();
            ins->reset();
        }
        destino.tipo = tipo;
        return {};
    }

    using Fila = LecturaOtra::Turno;
    // An added shift of the other company and its new id.
    using Nuevo = std::pair<const Fila*, qint64>;

    // The shifts of the employees the merge adds, rows `desde` to `hasta` of
    // `n` (in the order of the other company's index by employee and day),
    // in statements that read the attached company in that very order, about
    // one hundredth of the rows each: the bar follows the rows written. Each
    // shift whose type is carried over is added; `nuevos` takes each with its
    // new id.
    void anyadirEnBloque(const std::vector<Fila>& filas, size_t desde, size_t n, std::vector<Nuevo>& nuevos) {
        dst.exec("CREATE TEMP TABLE kv_fusion_emple (viejo INTEGER PRIMARY KEY, nuevo INTEGER NOT NULL)");
        dst.exec("CREATE TEMP TABLE kv_fusion_tipo (viejo INTEGER PRIMARY KEY, nuevo INTEGER NOT NULL)");
        std::unordered_map<qint64, qint64> viejoDe; // the other company's id of each employee added
        {
            Statement e = dst.prepare("INSERT INTO temp.kv_fusion_emple (viejo, nuevo) VALUES (?, ?)");
            for (const auto& [viejo, nuevo] : idEmples) {
                if (nuevo < primerEmpleNuevo) continue;
                viejoDe[nuevo] = viejo;
                e.bindAll(viejo, nuevo).exec();
                e.reset();
            }
            Statement t = dst.prepare("INSERT INTO temp.kv_fusion_tipo (viejo, nuevo) VALUES (?, ?)");
            for (const auto& [viejo, nuevo] : idTipos) {
                t.bindAll(viejo, nuevo).exec();
                t.reset();
            }
        }
        // The rows from (?1, ?2) to (?3, ?4), employee and day of the other company.
        Statement lote = dst.prepare("INSERT INTO main.Turnos (IdEmpleado, Dia, IdTipoDia) "
                                     "SELECT e.nuevo, t.Dia, y.nuevo FROM otra.Turnos t "
                                     "JOIN temp.kv_fusion_emple e ON e.viejo = t.IdEmpleado "
                                     "JOIN temp.kv_fusion_tipo y ON y.viejo = t.IdTipoDia "
                                     "WHERE t.IdEmpleado BETWEEN ?1 AND ?3 "
                                     "AND (t.IdEmpleado > ?1 OR t.Dia >= ?2) AND (t.IdEmpleado < ?3 OR t.Dia <= ?4) "
                                     "ORDER BY t.IdEmpleado, t.Dia, t.IdTipoDia, t.IdTurno");
        const size_t paso = std::max<size_t>(1, n / 100);
        for (size_t j = desde; j < n; j += paso) {
            const size_t fin = std::min(n, j + paso);
            qint64 esperados = 0;
            for (size_t k = j; k < fin; ++k)
                if (idTipos.count(filas[k].tipo)) ++esperados;
            lote.bindAll(viejoDe.at(filas[j].emple), filas[j].dia, viejoDe.at(filas[fin - 1].emple),
                         filas[fin - 1].dia);
            {
                ProgresoDurante progreso(dst, [this] { seguir(); });
                progreso.ejecutar([&lote] { lote.exec(); });
            }
            lote.reset();
            const qint64 anyadidos = dst.changes();
            if (anyadidos != esperados)
                throw KvError(kvObjectError + 606, QStringLiteral("Kavrelo/Fusion/CombinaTurnos"),
                              QStringLiteral("Los turnos añadidos (%1) no son los esperados (%2).")
                                  .arg(anyadidos)
                                  .arg(esperados));
            // New ids run on from the last one, one a row, in the order read.
            qint64 id = dst.lastInsertId() - anyadidos + 1;
            for (size_t k = j; k < fin; ++k)
                if (idTipos.count(filas[k].tipo)) nuevos.emplace_back(&filas[k], id++);
            avanzarFila(fin - 1, n);
        }
        dst.exec("DROP TABLE temp.kv_fusion_emple");
        dst.exec("DROP TABLE temp.kv_fusion_tipo");
    }

    // The merged company's shifts that a shift of the other company can
    // meet: those of the employees both companies have.
    void leerTurnosDst() {
        std::vector<qint64> comunes;
        for (const auto& [viejo, nuevo] : idEmples)
            if (nuevo < primerEmpleNuevo) comunes.push_back(nuevo);
        std::sort(comunes.begin(), comunes.end());
        comunes.erase(std::unique(comunes.begin(), comunes.end()), comunes.end());
        if (comunes.empty()) return;
        if (comunes.size() * 2 >= static_cast<size_t>(empleadosDst)) {
            // Most of them: every shift, in one pass over the table.
            turnosDst.reserve(static_cast<size_t>(dst.valor("SELECT count(*) FROM Turnos").toLongLong()));
            Statement s = dst.prepare("SELECT IdEmpleado, Dia, IdTurno, IdTipoDia FROM Turnos");
            while (s.step()) turnosDst[claveDia(s.getInt64(0), s.getInt64(1))] = {s.getInt64(2), s.getInt64(3)};
            dtosDst = DtosPorTurno::leer(dst);
            return;
        }
        // A few: theirs alone, through the indexes by employee and by shift.
        dst.exec("CREATE TEMP TABLE kv_fusion_comunes (id INTEGER PRIMARY KEY)");
        {
            Statement e = dst.prepare("INSERT INTO temp.kv_fusion_comunes (id) VALUES (?)");
            for (const qint64 id : comunes) {
                e.bind(1, id).exec();
                e.reset();
            }
        }
        {
            // In the table's order, as the pass over the table above.
            Statement s = dst.prepare("SELECT t.IdEmpleado, t.Dia, t.IdTurno, t.IdTipoDia FROM temp.kv_fusion_comunes c "
                                      "JOIN main.Turnos t ON t.IdEmpleado = c.id ORDER BY t.IdTurno");
            while (s.step()) turnosDst[claveDia(s.getInt64(0), s.getInt64(1))] = {s.getInt64(2), s.getInt64(3)};
        }
        dtosDst = DtosPorTurno::leer(dst, "SELECT d.IdTurno, d.IdTramo, d.Departamento FROM temp.kv_fusion_comunes c "
                                          "JOIN main.Turnos t ON t.IdEmpleado = c.id "
                                          "JOIN main.DtosTrabajados d ON d.IdTurno = t.IdTurno "
                                          "ORDER BY d.IdTurno, d.IdDtoTrabajado");
        dst.exec("DROP TABLE temp.kv_fusion_comunes");
    }

    void turnos() {
        avanzar(5);
        leerTurnosDst();
        avanzar(10);
        // The other company may still be read: the stop is looked at meanwhile.
        LecturaOtra::Datos leido = lectura.tomar([this] { seguir(); });
        dtosOtra = std::move(leido.dtos);
        // The other company's shifts, to the merged company's employees (a
        // shift whose employee is gone is left out), by employee, day and id.
        std::vector<Fila>& filas = leido.turnos;
        // Without them nothing is added, nor any department worked.
        if (filas.empty()) return;
        avanzar(15);
        {
            size_t m = 0;
            for (const Fila& f : filas) {
                const auto e = idEmples.find(f.emple);
                if (e == idEmples.end()) continue;
                filas[m] = f;
                filas[m].emple = e->second;
                ++m;
            }
            filas.resize(m);
            // Two shifts of one employee on one day in the order the other
            // company holds them.
            const auto orden = [](const Fila& a, const Fila& b) {
                if (a.emple != b.emple) return a.emple < b.emple;
                if (a.dia != b.dia) return a.dia < b.dia;
                return a.turno < b.turno;
            };
            // Already so when every employee keeps the order of its ids and
            // has one shift a day.
            avanzar(20);
            if (filas.size() > 1) avanzar(25);
            if (!std::is_sorted(filas.begin(), filas.end(), orden)) std::sort(filas.begin(), filas.end(), orden);
            avanzar(30);
        }
        // In the order of the new ids.
        std::vector<Nuevo> nuevos;
        CachedStatement ins = dst.cached("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)");
        const size_t n = filas.size();
        // The employees the merge adds come last, and none of their shifts
        // can meet one of the merged company: those go over in bulk below,
        // in the order of the other company's index by employee and day.
        // That is the order of this loop only while each of them is one
        // employee of the other company with one shift a day; else they go
        // one by one too.
        size_t corte = n;
        if (!anyadidoDeDos) {
            corte = static_cast<size_t>(
                std::partition_point(filas.begin(), filas.end(), [this](const Fila& f) { return f.emple < primerEmpleNuevo; }) -
                filas.begin());
            for (size_t j = corte + 1; j < n; ++j)
                if (filas[j].emple == filas[j - 1].emple && filas[j].dia == filas[j - 1].dia) {
                    corte = n;
                    break;
                }
        }
        // Many shifts to add in bulk: each would land at a random place of
        // the index by day, which costs several times more than building it
        // once at the end, in order.
        IndicesAparte aParte(dst);
        if (corte < n &&
            static_cast<qint64>(n - corte) * 5 > dst.valor("SELECT max(IdTurno) FROM Turnos").toLongLong())
            aParte.apartar(QStringLiteral("idxTurnosDia"));
        for (size_t j = 0; j < corte; ++j) {
            const Fila& f = filas[j];
            const auto tipo = idTipos.find(f.tipo);
            if (tipo == idTipos.end()) continue;
            const auto coincide = turnosDst.find(claveDia(f.emple, f.dia));
            QString motivo;
            if (coincide != turnosDst.end()) {
                motivo = unir(f.turno, f.tipo, coincide->second, f.emple, f.dia);
                if (motivo.isEmpty()) ++inf.turnosFundidos;
            } else {
                if (f.tipo > 4) {
                    const auto& t = tramosOtra[f.tipo];
                    bool diaSig = false;
                    for (const auto& x : t)
                        if (x.desde > x.hasta || x.hasta == 0) diaSig = true;
                    if (!t.empty() && chocaVecinos(f.emple, f.dia, t.front().desde, t.back().hasta, diaSig))
                        motivo = textoMotivo(MotorFusion::MotivoVecino);
                }
                if (motivo.isEmpty()) {
                    ins->bindAll(f.emple, f.dia, tipo->second);
                    ins->exec();
                    ins->reset();
                    nuevos.emplace_back(&f, dst.lastInsertId());
                }
            }
            if (!motivo.isEmpty()) inf.rechazados.push_back({apodosDst[f.emple], static_cast<int>(f.dia), motivo});
            avanzarFila(j, n);
        }
        if (corte < n) anyadirEnBloque(filas, corte, n, nuevos);

        // The departments worked of the shifts added as new shifts, in the
        // order of the other company's rows, many rows a statement: the
        // engine's own cost of a statement is then paid once for all of
        // them. The bar follows every row of the other company, carried or
        // not; without any it stays.
        std::vector<std::pair<qint64, qint64>> porTurno; // the other company's shift, its new id
        porTurno.reserve(nuevos.size());
        for (const auto& [f, nuevo] : nuevos) porTurno.emplace_back(f->turno, nuevo);
        std::sort(porTurno.begin(), porTurno.end());
        struct FilaDto {
            qint64 turno, tramo;
            const QByteArray* dpto;
        };
        constexpr int lote = 256; // three values a row, under the engine's limit of 999
        std::vector<FilaDto> pendientes;
        pendientes.reserve(lote);
        QString valores = QStringLiteral("(?, ?, ?)");
        for (int i = 1; i < lote; ++i) valores += QStringLiteral(", (?, ?, ?)");
        Statement enLote =
            dst.prepare(QStringLiteral("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES ") + valores);
        CachedStatement dto = dst.cached("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)");
        const auto escribir = [&](bool todas) {
            if (!todas && pendientes.size() < static_cast<size_t>(lote)) return;
            if (pendientes.size() == static_cast<size_t>(lote)) {
                int c = 1;
                for (const FilaDto& p : pendientes) {
                    enLote.bind(c, p.turno).bind(c + 1, p.tramo).bindUtf8(c + 2, *p.dpto);
                    c += 3;
                }
                enLote.exec();
                enLote.reset();
            } else {
                for (const FilaDto& p : pendientes) {
                    dto->bind(1, p.turno).bind(2, p.tramo).bindUtf8(3, *p.dpto);
                    dto->exec();
                    dto->reset();
                }
            }
            pendientes.clear();
        };
        const size_t filasDtos = dtosOtra.filas.size();
        auto nuevo = porTurno.cbegin();
        for (size_t i = 0; i < filasDtos; ++i) {
            const DtosPorTurno::Fila& d = dtosOtra.filas[i];
            while (nuevo != porTurno.cend() && nuevo->first < d.turno) ++nuevo;
            const auto dpto = static_cast<size_t>(d.dpto);
            const auto t = idTramos.find(d.tramo);
            if (nuevo != porTurno.cend() && nuevo->first == d.turno && !dtosOtra.vacios[dpto] && t != idTramos.end())
                pendientes.push_back({nuevo->second, t->second, &dtosOtra.utf8[dpto]});
            // What the bar shows is written.
            const int p = static_cast<int>(std::lrint(static_cast<double>(i + 1) * 100.0 / static_cast<double>(filasDtos)));
            const bool mueve = p != barra;
            escribir(mueve || i + 1 == filasDtos);
            if (mueve || i % 4096 == 0) avanzar(p);
        }

        if (!aParte.vacio()) {
            // A few seconds on a large company: the wait window is kept drawn.
            ProgresoDurante progreso(dst, [this] { seguir(); });
            progreso.ejecutar([&aParte] { aParte.construir(); });
        }
    }

    void diasEIncidencias() {
        dst.exec("DELETE FROM DiaEmple WHERE coalesce(Notas, '') = '' AND NOT EXISTS "
                 "(SELECT 1 FROM Incidencias WHERE Incidencias.IdDiaEmple = DiaEmple.IdDiaEmple)");
        struct DiaDst {
            qint64 id;
            QString notas;
        };
        std::unordered_map<quint64, DiaDst> dias;
        {
            Statement s = dst.prepare("SELECT IdEmpleado, Dia, IdDiaEmple, Notas FROM DiaEmple");
            while (s.step()) dias[claveDia(s.getInt64(0), s.getInt64(1))] = {s.getInt64(2), s.getText(3)};
        }
        if (!dias.empty()) avanzar(10);
        CachedStatement nuevoDia = dst.cached("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) VALUES (?, ?, ?)");
        CachedStatement unir = dst.cached("UPDATE DiaEmple SET Notas = ? WHERE IdDiaEmple = ?");
        struct DiaOtra {
            qint64 id, emple, dia;
            QString nota;
        };
        std::vector<DiaOtra> diasOtra;
        {
            Statement s = otra.prepare("SELECT IdDiaEmple, IdEmpleado, Dia, coalesce(Notas, '') FROM DiaEmple "
                                       "WHERE coalesce(Notas, '') <> '' OR EXISTS (SELECT 1 FROM Incidencias "
                                       "WHERE Incidencias.IdDiaEmple = DiaEmple.IdDiaEmple) ORDER BY IdDiaEmple");
            while (s.step()) diasOtra.push_back({s.getInt64(0), s.getInt64(1), s.getInt64(2), s.getText(3)});
        }
        for (size_t i = 0; i < diasOtra.size(); ++i) {
            const DiaOtra& o = diasOtra[i];
            avanzarFila(i, diasOtra.size());
            const auto e = idEmples.find(o.emple);
            if (e == idEmples.end()) continue;
            const QString& nota = o.nota;
            const auto hallado = dias.find(claveDia(e->second, o.dia));
            if (hallado != dias.end()) {
                DiaDst& d = hallado->second;
                if (!nota.isEmpty() && plegar(d.notas) != plegar(nota)) {
                    d.notas = d.notas.isEmpty() ? nota : d.notas + QStringLiteral(" /// ") + nota;
                    unir->bindAll(d.notas, d.id);
                    unir->exec();
                    unir->reset();
                }
                idDias[o.id] = d.id;
            } else {
                nuevoDia->bindAll(e->second, o.dia, nota);
                nuevoDia->exec();
                nuevoDia->reset();
                const qint64 id = dst.lastInsertId();
                dias[claveDia(e->second, o.dia)] = {id, nota};
                idDias[o.id] = id;
            }
        }
        // Incidence types, by name.
        QHash<QString, qint64> tipos;
        {
            Statement t = dst.prepare("SELECT IdIncidencia, Nombre FROM TipoIncidencia");
            while (t.step()) tipos.insert(plegar(t.getText(1)), t.getInt64(0));
        }
        Statement insTipo = dst.prepare("INSERT INTO TipoIncidencia (Nombre, Uds, Contabilizar, Nocturna, "
                                        "Estadisticas) VALUES (?, ?, ?, ?, ?)");
        Statement t = otra.prepare("SELECT IdIncidencia, Nombre, Uds, Contabilizar, Nocturna, Estadisticas "
                                   "FROM TipoIncidencia ORDER BY IdIncidencia");
        while (t.step()) {
            const QString clave = plegar(t.getText(1));
            if (!tipos.contains(clave)) {
                insTipo.bindAll(t.getValue(1), t.getValue(2), t.getValue(3), t.getValue(4), t.getValue(5));
                insTipo.exec();
                insTipo.reset();
                tipos.insert(clave, dst.lastInsertId());
            }
            idIncid[t.getInt64(0)] = tipos.value(clave);
        }
        // Incidence values: the same day and type add up.
        std::unordered_map<quint64, qint64> valores;
        {
            Statement v = dst.prepare("SELECT IdDiaEmple, IdIncidencia, IdIncidencias FROM Incidencias");
            while (v.step()) valores[claveDia(v.getInt64(0), v.getInt64(1))] = v.getInt64(2);
        }
        avanzar(10);
        struct ValorOtra {
            qint64 dia, tipo;
            double valor;
        };
        std::vector<ValorOtra> valoresOtra;
        {
            Statement v = otra.prepare("SELECT IdDiaEmple, IdIncidencia, coalesce(Valor, 0) FROM Incidencias");
            while (v.step()) valoresOtra.push_back({v.getInt64(0), v.getInt64(1), v.getDouble(2)});
        }
        if (!valoresOtra.empty()) {
            // Their rows by day and type, as the bar tells.
            avanzar(20);
            if (valoresOtra.size() > 1) avanzar(25);
            avanzar(30);
        }
        CachedStatement suma = dst.cached("UPDATE Incidencias SET Valor = coalesce(Valor, 0) + ? WHERE IdIncidencias = ?");
        CachedStatement nueva = dst.cached("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (?, ?, ?)");
        for (size_t k = 0; k < valoresOtra.size(); ++k) {
            const ValorOtra& v = valoresOtra[k];
            avanzarFila(k, valoresOtra.size());
            const auto dia = idDias.find(v.dia);
            const auto tipo = idIncid.find(v.tipo);
            if (dia == idDias.end() || tipo == idIncid.end()) continue;
            const quint64 clave = claveDia(dia->second, tipo->second);
            const auto hallado = valores.find(clave);
            if (hallado != valores.end()) {
                suma->bindAll(v.valor, hallado->second);
                suma->exec();
                suma->reset();
            } else {
                nueva->bindAll(dia->second, tipo->second, v.valor);
                nueva->exec();
                nueva->reset();
                valores[clave] = dst.lastInsertId();
            }
        }
        dst.exec("UPDATE DiaEmple SET Color = NULL WHERE Color IS NOT NULL");
    }

    // The merged company is cleaned before it is saved, as a compaction
    // cleans it: what the merge brought and nothing uses goes (a shift type
    // of the other company that no shift has, a day that held a colour
    // only). The report tells the code changes of the types that stay.
    void limpiarAlFinal() {
        {
            ProgresoDurante durante(dst, [this] { seguir(); });
            durante.ejecutar([this] { BaseDatos::LimpiarEmpresa(dst); });
        }
        QSet<QString> quedan;
        Statement s = dst.prepare("SELECT TipoDia FROM TiposDia");
        while (s.step()) quedan.insert(plegar(s.getText(0)));
        QStringList cambiadas;
        for (const QString& c : inf.abrevCambiadas)
            if (quedan.contains(plegar(c.section(QLatin1Char(','), 1)))) cambiadas << c;
        inf.abrevCambiadas = cambiadas;
    }

    static int redondeoDe(Database& db) {
        return db.valor("SELECT Valor FROM Opciones WHERE IdOpcion = 2").toString().trimmed().toInt();
    }

    // Two different steps give the 5-minute step, on which the times of both
    // companies lie; the same step stays.
    void redondeo() {
        inf.redondeoPrioritaria = redondeoDe(dst);
        inf.redondeoOtra = redondeoDe(otra);
        inf.redondeoCombinada = inf.redondeoPrioritaria;
        if (inf.redondeoPrioritaria == inf.redondeoOtra) return;
        inf.redondeoCombinada = MotorFusion::RedondeoComun;
        dst.prepare("UPDATE Opciones SET Valor = ? WHERE IdOpcion = 2")
            .bindAll(QString::number(MotorFusion::RedondeoComun))
            .exec();
    }
};

} // namespace

MotorFusion::MotorFusion(Database& destino, Database& otra, bool prohibDiaSig)
    : dst_(destino), otra_(otra), prohibDiaSig_(prohibDiaSig) {}

MotorFusion::~MotorFusion() { claveOtra_.fill('\0'); }

void MotorFusion::ponerLectura(std::unique_ptr<LecturaOtra> l) { lectura_ = std::move(l); }

InformeFusion MotorFusion::ejecutar() {
    if (!lectura_) lectura_ = std::make_unique<LecturaOtra>(otra_.ruta(), claveOtra_);
    PasoFusion f(dst_, otra_, *lectura_, prohibDiaSig_, progreso_);
    // Read in bulk from the merged company's connection (attached outside
    // the transaction, detached after it).
    const EmpresaAdjunta adjunta(dst_, otra_.ruta(), claveOtra_, QStringLiteral("otra"));
    Transaction tx(dst_);
    // The bar stays at 0 until the shifts; each step that moves it runs it
    // from a low value towards 100 over its own rows.
    f.avanzar(0);
    f.limpiar();
    f.tiposTurno();
    f.seguir();
    f.empleados();
    f.cursos();
    f.seguir();
    f.turnos();
    f.seguir();
    f.diasEIncidencias();
    f.redondeo();
    f.limpiarAlFinal();
    tx.commit();
    return std::move(f.inf);
}
