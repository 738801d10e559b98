/*
 * Deletes shifts, incidence values, comments or whole day records over a block of employees and
 * days. The block operations pass a lambda of SQL to enTransaccion, which prepares the block, runs
 * the lambda in one transaction and reports in a Borrado whether it finished and whether rows
 * changed. Inside a lambda, rows found through another table go before the rows of that table.
 * QuitarComentario stands apart: it is a single statement with no transaction or error handling
 * here.
 */
#include "grids/monthly/EliminarHorarios.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Database.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

namespace Horario {

namespace {
const QString kAvisoBorrado = QStringLiteral("No se ha podido borrar; no se ha modificado nada.\r\n");
} // namespace

namespace {

// Runs one statement over the block: %1 stands for the employees, and the
// two last parameters are the first and last day; the values in antes go
// before the employees.
void sobreBloque(Database& db, const char* sql, const BloqueDatos& b, std::initializer_list<int> antes = {}) {
    Statement s = db.prepare(QString::fromUtf8(sql).arg(b.marcadores()));
    int n = 1;
    // Plain ? parameters are numbered as they appear in the SQL, so the values in antes must
    // belong to marks placed before %1. With {modo} the mode takes index 1 and the employees start
    // at 2.
    for (int v : antes) s.bind(n++, v);
    n = b.ligar(s, n);
    s.bind(n, b.desde).bind(n + 1, b.hasta).exec();
}

// Deletes the block's day records that hold nothing more. A colour of 0 counts as none, but a
// comment of blanks alone keeps its record.
const char* const kSinDatos =
    "DELETE FROM DiaEmple WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?"
    " AND (Notas IS NULL OR Notas = '') AND (Color IS NULL OR Color = 0)"
    " AND NOT EXISTS (SELECT 1 FROM Incidencias WHERE Incidencias.IdDiaEmple = DiaEmple.IdDiaEmple)";

} // namespace

Borrado enTransaccion(Database& db, const char* nombre, const BloqueDatos& b, const QString& aviso,
                      const std::function<void()>& escribir) {
    ErrorScope pila(QStringLiteral("Horarios \\ ") + QLatin1String(nombre));
    Borrado r;
    try {
        // The block is prepared before the change count starts, so nothing that preparing does can
        // count as a change to the data.
        b.preparar(db);
        const Cambios cambios(db);
        Transaction tr(db);
        escribir();
        tr.commit();
        r.hecho = true;
        r.escrito = cambios.hubo();
        // Set only after the commit, so a rolled-back write does not leave the company marked as
        // modified.
        if (r.escrito) glbModificado = true;
    } catch (...) {
        // The transaction object went out of scope with the try block, so it is no longer open
        // while the message box waits for an answer.
        const KvError e = clsErrores::desdeExcepcion(std::current_exception());
        manejarYSeguir();
        MsgBox(aviso + e.descripcion(), Msg::Exclamation);
    }
    return r;
}

Borrado eliminaSel(Database& db, const BloqueDatos& b, int modo, int celdas) {
    // A big block marks the file for compaction, whatever it held.
    if (celdas > 300) glbCompactar = true;
    if (b.vacio()) return {true, false};
    Borrado r = enTransaccion(db, "eliminaSel", b, kAvisoBorrado, [&] {
        // The values go first because kSinDatos spares a record that still has any incidence. It
        // covers the whole block, so records that were already empty before this deletion go too.
        if (modo > 0) {
            sobreBloque(db,
                        "DELETE FROM Incidencias WHERE IdIncidencia = ? AND IdDiaEmple IN (SELECT IdDiaEmple"
                        " FROM DiaEmple WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?)",
                        b, {modo});
            sobreBloque(db, kSinDatos, b);
        } else {
            // The departments are found through Turnos; with the shifts deleted first, the
            // subquery would find nothing and their rows would remain.
            sobreBloque(db,
                        "DELETE FROM DtosTrabajados WHERE IdTurno IN (SELECT IdTurno FROM Turnos"
                        " WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?)",
                        b);
            sobreBloque(db, "DELETE FROM Turnos WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?", b);
        }
    });
    return r;
}

Borrado BorraTodo(Database& db, const BloqueDatos& b) {
    glbCompactar = true; // every deletion of the whole period, whatever it held
    if (b.vacio()) return {true, false};
    Borrado r = enTransaccion(db, "BorraTodo", b, kAvisoBorrado, [&] {
        sobreBloque(db,
                    "DELETE FROM DtosTrabajados WHERE IdTurno IN (SELECT IdTurno FROM Turnos"
                    " WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?)",
                    b);
        sobreBloque(db, "DELETE FROM Turnos WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?", b);
        // The incidence values are found through DiaEmple, so they must go before the day records.
        // No test for remaining data is needed here, since comments and colours go as well.
        sobreBloque(db,
                    "DELETE FROM Incidencias WHERE IdDiaEmple IN (SELECT IdDiaEmple FROM DiaEmple"
                    " WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?)",
                    b);
        sobreBloque(db, "DELETE FROM DiaEmple WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?", b);
    });
    return r;
}

// The list and the UPDATE use the same condition, so the pairs returned are the records changed. A
// NULL comment fails it, because length(NULL) is NULL.
std::pair<Borrado, std::vector<std::pair<int, int>>> EliminarComents(Database& db, const BloqueDatos& b) {
    std::vector<std::pair<int, int>> quitados;
    if (b.vacio()) return {{true, false}, quitados};
    Borrado r = enTransaccion(db, "EliminarComents", b, kAvisoBorrado, [&] {
        quitados.clear();
        // The list has to be read before the UPDATE, after which no record in the block would
        // match.
        Statement s = db.prepare(QStringLiteral("SELECT IdEmpleado, Dia FROM DiaEmple WHERE IdEmpleado IN (%1)"
                                                " AND Dia BETWEEN ? AND ? AND length(Notas) > 0")
                                     .arg(b.marcadores()));
        const int n = b.ligar(s, 1);
        s.bind(n, b.desde).bind(n + 1, b.hasta);
        while (s.step()) quitados.emplace_back(s.getInt(0), s.getInt(1));
        sobreBloque(db,
                    "UPDATE DiaEmple SET Notas = NULL WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?"
                    " AND length(Notas) > 0",
                    b);
    });
    // After a rollback the comments are still stored, so the list must not report them as removed.
    if (!r.hecho) quitados.clear();
    return {r, quitados};
}

// The modified flag is set before the statement runs, so it is set even when the day has no
// comment. An exception goes on to the caller.
void QuitarComentario(Database& db, int idEmpleado, int dia) {
    glbModificado = true;
    Statement s = db.prepare("UPDATE DiaEmple SET Notas = NULL WHERE IdEmpleado = ? AND Dia = ? AND length(Notas) > 0");
    s.bindAll(idEmpleado, dia).exec();
}

} // namespace Horario
