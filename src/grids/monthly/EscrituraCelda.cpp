/*
 * Turns a typed or dragged cell text into a stored shift or incidence value. Mode 0 looks the text
 * up as a shift type and checks it for overlaps; the other modes check it as a number. These
 * checks come before the transaction is opened, and exceptions raised inside are caught and
 * returned as flags. A drag takes two calls: recoger reads the source with its departments, and
 * soltar later writes the target from that copy and, for a move, empties the source in the same
 * transaction.
 */
#include "grids/monthly/EscrituraCelda.h"

#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/InfoSistema.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "database/BaseDatosSolapes.h"
#include "database/BaseDatosTiposTurno.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

#include <QLocale>

namespace Horario {

namespace {

const QString kTurnoInexistente = QStringLiteral("Está intentando teclear un Turno que no existe");
// A shift the writer refused; the writer has told the planner already.
constexpr int kTurnoNoGuardado = kvObjectError + 720;

// The outer limits of a shift type's ranges: the start of the first and the end of the last. While
// hay is false the other fields mean nothing, so callers test it before checking for overlaps.
struct Tramos {
    int inicio = 0;
    int fin = 0;
    bool diaSiguiente = false;
    bool hay = false;
};

Tramos tramosDe(int idTipoDia) {
    Tramos t;
    if (idTipoDia <= 0) return t;
    Statement s = glbConexion.prepare("SELECT Desde, Hasta FROM Tramos WHERE IdTipoDia = ? ORDER BY Desde");
    s.bind(1, idTipoDia);
    while (s.step()) {
        const int desde = s.getInt(0);
        const int hasta = s.getInt(1);
        if (!t.hay) t.inicio = desde;
        t.hay = true;
        // An end at or before its start lies on the next day, so 1320 to 360 sets the flag, and so
        // does 480 to 480.
        if (desde >= hasta) t.diaSiguiente = true;
        // The rows come in order of start, so the last one read leaves its end here: 480 to 840
        // and 960 to 1200 give 480 and 1200.
        t.fin = hasta;
    }
    return t;
}

// True when the shift type may be written on that day (message shown otherwise).
bool sinSolape(const Tramos& t, int idEmpleado, int dia) {
    const int r = BaseDatos::BuscaSolapes(dia, idEmpleado, t.inicio, t.fin, t.diaSiguiente);
    if (r == 0) return true;
    Utilidades::MBSolape(QStringLiteral("Hay un solape de horarios respecto al día ") +
                         (r == 1 ? QStringLiteral("anterior.") : QStringLiteral("posterior.")) +
                         QStringLiteral("\r\nIntroduzca un turno válido."));
    return false;
}

// Writes a shift; raises when the writer refused it (it has told the user).
int escribirTurno(int idEmpleado, int dia, int idTipoDia) {
    const int id = BaseDatos::ActualizaTurno(idEmpleado, dia, idTipoDia);
    // A removal is judged by looking for the shift again and finding none, any other write by a
    // nonzero id. The throw below leaves the caller's transaction uncommitted, so its earlier
    // writes are undone too.
    const bool hecho = idTipoDia == BaseDatos::QuitarTurno
                           ? BaseDatos::BuscaIdTurno(idEmpleado, dia) == 0
                           : id != 0;
    if (!hecho)
        throw KvError(kTurnoNoGuardado, QStringLiteral("Horarios"),
                      QStringLiteral("No se ha podido guardar el turno."));
    return id;
}

// A typed incidence value made a number text; empty when it is no number.
QString normalizarValor(QString t) {
    const QString sep = InfoSistema::SeparadorDecimal();
    // A leading point or comma is accepted whatever the system uses: with a decimal comma, .5
    // becomes 0,5. A separator further along is left as typed.
    if (!t.isEmpty() && (t[0] == QLatin1Char('.') || t[0] == QLatin1Char(',')))
        t = QStringLiteral("0") + sep + t.mid(1);
    // An empty entry becomes 0, which deletes the value, so an empty result from this function can
    // only mean text that is no number.
    if (t.isEmpty()) t = QStringLiteral("0");
    if (t.contains(QLatin1Char(':'))) t = Fechas::Time2Dec(t);
    return Utilidades::CheckNumeric(t, true) ? t : QString();
}

} // namespace

Escritura confirmarCelda(int modo, int idEmpleado, int dia, const QString& texto) {
    ErrorScope pila("Varios \\ HideCellEditor");
    Escritura e;
    try {
        if (modo == 0) {
            const int id = BaseDatos::BuscaIdTipoDia(texto.trimmed());
            if (id == 0) {
                MsgBox(kTurnoInexistente, Msg::Information | Msg::HelpButton, {}, 1099);
                e.rechazado = true;
                return e;
            }
            const Tramos t = tramosDe(id);
            // This returns with all flags false: no message, no refusal and no change. Types 1 to
            // 4 may lack ranges and are still written.
            if (id > 4 && !t.hay) return e; // a worked type without ranges: left alone
            if (t.hay && !sinSolape(t, idEmpleado, dia)) {
                e.rechazado = true;
                return e;
            }
            // Opened only after the checks, so their message boxes do not wait with a transaction
            // open.
            Transaction tr(glbConexion);
            const int idTurno = escribirTurno(idEmpleado, dia, id);
            // The default department is written in the same transaction, so a failure here takes
            // the new shift back as well.
            if (t.hay) BaseDatos::DptoTrabajadoPorDefecto(idTurno, id, idEmpleado);
            tr.commit();
            e.escrito = true;
            // An id of -1 leaves the cell blank. It has no ranges either, since tramosDe returns
            // at once for it, so it also skipped the overlap check.
            e.texto = id == -1 ? QString() : texto.trimmed().toUpper();
            return e;
        }
        const QString valor = normalizarValor(texto);
        if (valor.isEmpty()) {
            MsgBox(QStringLiteral("Ha de introducir un valor numérico correcto."), Msg::Information);
            e.rechazado = true;
            return e;
        }
        const float numero = QLocale().toFloat(valor);
        Transaction tr(glbConexion);
        BaseDatos::ActualizaIncidencia(idEmpleado, dia, modo, numero);
        tr.commit();
        e.escrito = true;
        // The comparison is by number, so 0,00 blanks the cell just as 0 does.
        e.texto = numero == 0 ? QString() : valor;
    } catch (...) {
        // Nothing was written: the planner is told, and the editor keeps the
        // text so that it can be written again.
        const KvError err = clsErrores::desdeExcepcion(std::current_exception());
        manejarYSeguir();
        if (err.numero() != kTurnoNoGuardado)
            MsgBox(QStringLiteral("Excepción nº %1\r\n%2").arg(err.numero()).arg(err.descripcion()),
                   Msg::Exclamation | Msg::HelpButton, {}, 1033);
        e = Escritura{};
        e.rechazado = true;
        e.fallido = true;
    }
    return e;
}

Recogida recoger(int modo, int idEmpleado, int dia, const QString& texto, bool mover) {
    ErrorScope pila("Horarios \\ FlxGrdHor_MouseDown");
    Recogida r;
    r.idEmpleado = idEmpleado;
    r.dia = dia;
    r.texto = texto;
    r.mover = mover;
    // Departments belong to shifts, so an incidence value or an empty cell is picked up with its
    // text alone.
    if (modo != 0 || texto.isEmpty()) return r;
    try {
        const int idTurno = BaseDatos::BuscaIdTurno(idEmpleado, dia);
        if (idTurno == 0) return r;
        // The LEFT JOIN keeps ranges that have no department row, so they still get an entry with
        // their start.
        Statement s = glbConexion.prepare(
            "SELECT Tramos.Desde, DtosTrabajados.Departamento FROM Turnos"
            " JOIN Tramos ON Tramos.IdTipoDia = Turnos.IdTipoDia"
            " LEFT JOIN DtosTrabajados ON DtosTrabajados.IdTurno = Turnos.IdTurno"
            " AND DtosTrabajados.IdTramo = Tramos.IdTramo"
            " WHERE Turnos.IdTurno = ? ORDER BY Tramos.Desde");
        s.bind(1, idTurno);
        while (s.step()) r.dptos.push_back({s.getInt(0), s.getText(1).trimmed()});
    } catch (...) {
        manejarYSeguir();
    }
    return r;
}

Soltado soltar(int modo, const Recogida& r, int idEmpleado, int dia, const QString& textoDestino,
               bool copiarDptos) {
    ErrorScope pila("Horarios \\ FlxGrdHor_DragDrop");
    Soltado s;
    // A cell dropped on itself is left alone; a move would otherwise write the shift and then
    // remove it from the same day.
    if (idEmpleado == r.idEmpleado && dia == r.dia) return s;
    try {
        if (modo == 0) {
            const int id = BaseDatos::BuscaIdTipoDia(r.texto);
            if (id == 0) { // renamed or deleted since the grid was filled
                MsgBox(kTurnoInexistente, Msg::Information | Msg::HelpButton, {}, 1099);
                s.destino.rechazado = true;
                return s;
            }
            const Tramos t = tramosDe(id);
            if (t.hay && !sinSolape(t, idEmpleado, dia)) {
                s.destino.rechazado = true;
                return s;
            }
            Transaction tr(glbConexion);
            const int idTurno = escribirTurno(idEmpleado, dia, id);
            if (t.hay) {
                // The copied departments come from recoger; without copying, the target gets the
                // default for its own employee. A type without ranges gets neither.
                if (copiarDptos)
                    BaseDatos::ActualizaDptosTrabajados(idTurno, id, r.dptos);
                else
                    BaseDatos::DptoTrabajadoPorDefecto(idTurno, id, idEmpleado);
            }
            // Emptying the source comes before the commit, so if the writer refuses it the
            // target's new shift is undone too, and a move cannot leave the shift on both days.
            if (r.mover) escribirTurno(r.idEmpleado, r.dia, BaseDatos::QuitarTurno);
            tr.commit();
            s.destino.escrito = true;
            s.destino.texto = r.texto;
            s.origenVaciado = r.mover;
            return s;
        }
        // An empty source counts as 0, so dropping it clears the target's value.
        const QString valor = r.texto.isEmpty() ? QStringLiteral("0") : r.texto;
        if (!Utilidades::CheckNumeric(valor, true)) {
            MsgBox(QStringLiteral("Valor no válido."), Msg::Information);
            s.destino.rechazado = true;
            return s;
        }
        Transaction tr(glbConexion);
        const QString mostrado = valor == QStringLiteral("0") ? QString() : valor;
        // A target that already shows the value is not written again and escrito stays false. A
        // move still empties its source, so callers must look at origenVaciado separately.
        if (mostrado != textoDestino) {
            BaseDatos::ActualizaIncidencia(idEmpleado, dia, modo, QLocale().toFloat(valor));
            s.destino.escrito = true;
            s.destino.texto = mostrado;
        }
        if (r.mover) BaseDatos::ActualizaIncidencia(r.idEmpleado, r.dia, modo, 0.0f);
        tr.commit();
        s.origenVaciado = r.mover;
    } catch (...) {
        manejarYSeguir();
        // The exception may come after destino was filled in, for instance while the source was
        // being emptied, so the result is started afresh. Unlike confirmarCelda, a failure here
        // leaves fallido false and shows no message box of its own.
        s = Soltado{};
        s.destino.rechazado = true;
    }
    return s;
}

} // namespace Horario
