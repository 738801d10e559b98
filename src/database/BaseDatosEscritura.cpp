#include "database/BaseDatosEscritura.h"

#include "core/Globales.h"
#include "core/VentanaPrincipal.h"
#include "core/clsErrores.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"
#include "platform/Transaction.h"

#include <QSet>
#include <QStatusBar>
#include <algorithm>

namespace BaseDatos {

namespace {

constexpr int ContextoErrorActualizar = 1033;

const QString& textoErrorActualizar() {
    static const QString t = QStringLiteral("Ocurrió un error al actualizar los datos.");
    return t;
}

void mostrarEstado(const QString& texto) {
    if (IVentanaPrincipal* v = VentanaPrincipal())
        if (QStatusBar* barra = v->StatusBar1()) barra->showMessage(texto);
}

// Tells the user why a shift could not be written.
void informarFalloTurno(const KvError& error) {
    mostrarEstado(textoErrorActualizar());
    const QString texto =
        error.numero() == DbCodigo::RegistroRelacionado
            ? QStringLiteral("No es posible actualizar la base de datos porque no se encuentra el "
                             "empleado solicitado.")
            : textoErrorActualizar();
    MsgBox(texto, Msg::Exclamation | Msg::HelpButton, {}, ContextoErrorActualizar);
}

bool textoVacio(const QString& t) {
    return t.trimmed().isEmpty();
}

// The shifts of an employee on a day, oldest first.
std::vector<int> turnosDelDia(int idEmpleado, int dia) {
    auto s = glbConexion.cached(
        "SELECT IdTurno FROM Turnos WHERE IdEmpleado = ? AND Dia = ? ORDER BY IdTurno");
    s->bindAll(idEmpleado, dia);
    std::vector<int> ids;
    while (s->step())
        ids.push_back(s->getInt(0));
    return ids;
}

// The employee of a shift; nullopt when the shift does not exist.
std::optional<int> empleadoDelTurno(int idTurno) {
    auto s = glbConexion.cached("SELECT IdEmpleado FROM Turnos WHERE IdTurno = ?");
    s->bind(1, idTurno);
    if (!s->step()) return std::nullopt;
    return s->getInt(0);
}

void borrarDptos(int idTurno) {
    auto s = glbConexion.cached("DELETE FROM DtosTrabajados WHERE IdTurno = ?");
    s->bind(1, idTurno).exec();
}

// The employee's own department (in place of the employee lookup).
QString dptoEmpleado(int idEmpleado) {
    auto s = glbConexion.cached("SELECT Dpto FROM Empleados WHERE IdEmpleado = ?");
    s->bind(1, idEmpleado);
    return s->step() ? s->getText(0) : QString();
}

// The day record of an employee and day; nullopt when there is none.
std::optional<int> diaEmple(int idEmpleado, int dia) {
    auto s = glbConexion.cached("SELECT IdDiaEmple FROM DiaEmple WHERE IdEmpleado = ? AND Dia = ? "
                                "ORDER BY IdDiaEmple LIMIT 1");
    s->bindAll(idEmpleado, dia);
    if (!s->step()) return std::nullopt;
    return s->getInt(0);
}

int nuevoDiaEmple(int idEmpleado, int dia) {
    auto s = glbConexion.cached("INSERT INTO DiaEmple (IdEmpleado, Dia) VALUES (?, ?)");
    s->bindAll(idEmpleado, dia).exec();
    return int(glbConexion.lastInsertId());
}

// Deletes a day record that holds nothing any more: no comment, no colour and
// no incidence value.
void quitarDiaVacio(int idDiaEmple) {
    auto s = glbConexion.cached(
        "DELETE FROM DiaEmple WHERE IdDiaEmple = ? AND (Notas IS NULL OR Notas = '') "
        "AND (Color IS NULL OR Color = 0) "
        "AND NOT EXISTS (SELECT 1 FROM Incidencias WHERE Incidencias.IdDiaEmple = "
        "DiaEmple.IdDiaEmple)");
    s->bind(1, idDiaEmple).exec();
}

// Sets one column of the employee's day record (Notas or Color): creates the
// record for a value, clears it for none and drops a record left empty.
void escribirDiaEmple(int idEmpleado, int dia, const char* sqlActualizar, const QVariant& valor) {
    Savepoint sp(glbConexion);
    std::optional<int> id = diaEmple(idEmpleado, dia);
    if (!id && valor.isNull()) return;
    if (!id) id = nuevoDiaEmple(idEmpleado, dia);
    {
        auto s = glbConexion.cached(sqlActualizar);
        s->bindAll(valor, *id).exec();
    }
    if (valor.isNull()) quitarDiaVacio(*id);
    sp.commit();
}

} // namespace

int ActualizaTurno(int idEmpleado, int dia, int idTipoDia) {
    ErrorScope ambito("BaseDatos \\ ActualizaTurno");
    glbModificado = true;
    int resultado = 0;
    try {
        Savepoint sp(glbConexion);
        const std::vector<int> ids = turnosDelDia(idEmpleado, dia);
        if (idTipoDia == QuitarTurno) {
            if (ids.empty()) return 0;
            resultado = ids.front();
            // The shift's department rows stay: ids are never reused, so no
            // reader joins them to another shift, and the cleaning drops them.
            auto s = glbConexion.cached("DELETE FROM Turnos WHERE IdEmpleado = ? AND Dia = ?");
            s->bindAll(idEmpleado, dia).exec();
        } else if (ids.empty()) {
            auto s = glbConexion.cached(
                "INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)");
            s->bindAll(idEmpleado, dia, idTipoDia).exec();
            resultado = int(glbConexion.lastInsertId());
        } else {
            auto s = glbConexion.cached("UPDATE Turnos SET IdTipoDia = ? WHERE IdTurno = ?");
            s->bindAll(idTipoDia, ids.front()).exec();
            // More than one shift on the day breaks the rule: keep the first.
            auto sobrantes = glbConexion.cached(
                "DELETE FROM Turnos WHERE IdEmpleado = ? AND Dia = ? AND IdTurno <> ?");
            sobrantes->bindAll(idEmpleado, dia, ids.front()).exec();
            resultado = ids.front();
        }
        sp.commit();
        return resultado;
    } catch (...) {
        // The savepoint has rolled back by now.
        informarFalloTurno(clsErrores::desdeExcepcion(std::current_exception()));
        // A failed removal leaves the shift in place; a failed write has no id.
        return idTipoDia == QuitarTurno ? resultado : 0;
    }
}

void ActualizaDptosTrabajados(int idTurno, int idTipoDia, const ListaDptos& dptos) {
    ErrorScope ambito("BaseDatos \\ ActualizaDptosTrabajados");
    glbModificado = true;
    try {
        Savepoint sp(glbConexion);
        if (!empleadoDelTurno(idTurno)) return;
        borrarDptos(idTurno);
        std::vector<std::pair<int, int>> tramos; // start, IdTramo, in range order
        {
            auto s = glbConexion.cached(
                "SELECT Desde, IdTramo FROM Tramos WHERE IdTipoDia = ? ORDER BY IdTramo");
            s->bind(1, idTipoDia);
            while (s->step())
                tramos.emplace_back(s->getInt(0), s->getInt(1));
        }
        auto insertar = glbConexion.cached(
            "INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)");
        QSet<int> escritos;
        for (const DptoTramo& d : dptos) {
            if (textoVacio(d.departamento)) continue;
            const int desde = ((d.desde % 1440) + 1440) % 1440;
            const auto it = std::find_if(tramos.begin(), tramos.end(),
                                         [&](const auto& t) { return t.first == desde; });
            if (it == tramos.end() || escritos.contains(it->second)) continue;
            insertar->bindAll(idTurno, it->second, d.departamento).exec();
            insertar->reset();
            escritos.insert(it->second);
        }
        sp.commit();
    } catch (...) {
        manejarYRelanzar();
    }
}

void DptoTrabajadoPorDefecto(int idTurno, int idTipoDia, std::optional<int> idEmpleado) {
    ErrorScope ambito("BaseDatos \\ DptoTrabajadoPorDefecto");
    glbModificado = true;
    try {
        Savepoint sp(glbConexion);
        const std::optional<int> delTurno = empleadoDelTurno(idTurno);
        if (!delTurno) return;
        borrarDptos(idTurno);
        const QString dpto = dptoEmpleado(idEmpleado.value_or(*delTurno));
        if (!textoVacio(dpto)) {
            auto s = glbConexion.cached(
                "INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                "SELECT ?, IdTramo, ? FROM Tramos WHERE IdTipoDia = ? ORDER BY IdTramo");
            s->bindAll(idTurno, dpto, idTipoDia).exec();
        }
        sp.commit();
    } catch (...) {
        manejarYRelanzar();
    }
}

void ActualizaIncidencia(int idEmpleado, int dia, int idIncidencia, float valor) {
    ErrorScope ambito("BaseDatos \\ ActualizaIncidencia");
    glbModificado = true;
    try {
        Savepoint sp(glbConexion);
        std::optional<int> idDia = diaEmple(idEmpleado, dia);
        if (!idDia) {
            if (!(valor > 0)) return;
            idDia = nuevoDiaEmple(idEmpleado, dia);
        }
        std::optional<int> idValor;
        {
            auto s = glbConexion.cached("SELECT IdIncidencias FROM Incidencias "
                                        "WHERE IdDiaEmple = ? AND IdIncidencia = ? "
                                        "ORDER BY IdIncidencias LIMIT 1");
            s->bindAll(*idDia, idIncidencia);
            if (s->step()) idValor = s->getInt(0);
        }
        if (!idValor) {
            if (valor > 0) {
                auto s = glbConexion.cached(
                    "INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (?, ?, ?)");
                s->bindAll(*idDia, idIncidencia, double(valor)).exec();
            }
        } else if (valor == 0) {
            auto s = glbConexion.cached(
                "DELETE FROM Incidencias WHERE IdDiaEmple = ? AND IdIncidencia = ?");
            s->bindAll(*idDia, idIncidencia).exec();
            // The day record stays even when this was its last value;
            // readers see it empty and the cleaning drops it.
        } else {
            auto s = glbConexion.cached("UPDATE Incidencias SET Valor = ? WHERE IdIncidencias = ?");
            s->bindAll(double(valor), *idValor).exec();
            auto sobrantes = glbConexion.cached(
                "DELETE FROM Incidencias WHERE IdDiaEmple = ? AND IdIncidencia = ? "
                "AND IdIncidencias <> ?");
            sobrantes->bindAll(*idDia, idIncidencia, *idValor).exec();
        }
        sp.commit();
    } catch (...) {
        manejarYRelanzar();
    }
}

void ActualizaComentario(int idEmpleado, int dia, const QString& notas) {
    ErrorScope ambito("BaseDatos \\ ActualizaComentario");
    glbModificado = true;
    try {
        // The day's row stays when its comment is emptied: it may carry a
        // colour or incidence values, and the company's cleaning drops the
        // rows left with nothing.
        const bool vacio = textoVacio(notas);
        Savepoint sp(glbConexion);
        std::optional<int> id = diaEmple(idEmpleado, dia);
        if (!id && vacio) return;
        if (!id) id = nuevoDiaEmple(idEmpleado, dia);
        auto s = glbConexion.cached("UPDATE DiaEmple SET Notas = ? WHERE IdDiaEmple = ?");
        s->bindAll(vacio ? QStringLiteral("") : notas, *id).exec();
        sp.commit();
    } catch (...) {
        manejarYRelanzar();
    }
}

void EliminaComentario(int idEmpleado, int dia) {
    ErrorScope ambito("BaseDatos \\ EliminaComentario");
    glbModificado = true;
    try {
        auto s = glbConexion.cached("UPDATE DiaEmple SET Notas = NULL WHERE IdEmpleado = ? AND Dia = ?");
        s->bindAll(idEmpleado, dia).exec();
    } catch (...) {
        manejarYRelanzar();
    }
}

void ActualizaColorDia(int idEmpleado, int dia, int color) {
    ErrorScope ambito("BaseDatos \\ ActualizaColorDia");
    glbModificado = true;
    try {
        escribirDiaEmple(idEmpleado, dia, "UPDATE DiaEmple SET Color = ? WHERE IdDiaEmple = ?",
                         color == 0 ? QVariant() : QVariant(color));
    } catch (...) {
        manejarYRelanzar();
    }
}

int GuardarTurnoTramos(int idEmpleado, int dia, const std::vector<TramoDpto>& tramos,
                       bool informar) {
    ErrorScope ambito("BaseDatos \\ GuardarTurnoTramos");
    glbModificado = true;
    if (tramos.empty()) return ActualizaTurno(idEmpleado, dia, QuitarTurno);
    TipoBuscado tipo;
    int idTurno = 0;
    try {
        Savepoint sp(glbConexion);
        ListaTramos lista;
        ListaDptos dptos;
        for (const TramoDpto& t : tramos) {
            lista.push_back(t.tramo);
            dptos.push_back({t.tramo.desde, t.departamento});
        }
        tipo = BuscarOCrearTipo(lista);
        idTurno = ActualizaTurno(idEmpleado, dia, tipo.idTipoDia);
        if (idTurno == 0) return 0; // told to the user; the new type goes too
        ActualizaDptosTrabajados(idTurno, tipo.idTipoDia, dptos);
        sp.commit();
    } catch (...) {
        manejarYRelanzar();
    }
    if (informar && !tipo.abrevNueva.isEmpty()) InformarTipoNuevo(tipo.abrevNueva);
    return idTurno;
}

void InsertarTurnoDividir(Database& db, int idEmpleado, int dia, int idTipoDia) {
    ErrorScope ambito("BaseDatos \\ InsertarTurnoDividir");
    try {
        Savepoint sp(db);
        db.prepare("DELETE FROM Turnos WHERE IdEmpleado = ? AND Dia = ?")
            .bindAll(idEmpleado, dia)
            .exec();
        db.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)")
            .bindAll(idEmpleado, dia, idTipoDia)
            .exec();
        sp.commit();
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace BaseDatos
