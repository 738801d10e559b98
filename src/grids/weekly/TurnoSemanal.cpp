/*
 * Reads and writes single shift cells, identified by employee and day, and keeps the countdown of
 * a pending swap. A copied shift is a type id plus the department of each time range; pasting
 * looks the type up again and checks for overlaps before writing. Swapping is built from two
 * copies and two pastes, so it follows the same rules as a paste. The multi-step writes run inside
 * a savepoint that must be committed, and returning earlier drops them.
 */
#include "grids/weekly/TurnoSemanal.h"

#include "core/Globales.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "database/BaseDatosSolapes.h"
#include "database/CargaPeriodo.h"
#include "platform/Database.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

namespace Semanal {

// An invalid cell or a day without a shift gives a default buffer, which a later paste treats as
// an order to empty its target.
TurnoCopiado copiar(Database& db, int idEmpleado, int dia) {
    TurnoCopiado r;
    if (idEmpleado <= 0 || dia <= 0) return r;
    const TurnosPeriodo p = TurnosPeriodo::cargar(db, dia, dia, FiltroEmpleados::uno(idEmpleado));
    const TurnoCargado* t = p.turno(idEmpleado, dia);
    if (!t) return r;
    r.idTipo = t->tipo->id;
    // Each department is stored with the start of its range, not with the range's position.
    for (std::size_t i = 0; i < t->tipo->tramos.size(); ++i)
        r.dptos.push_back({t->tipo->tramos[i].desde, t->departamento(i).trimmed()});
    return r;
}

Pegado pegar(Database& db, const TurnoCopiado& t, int idEmpleado, int dia, bool copiarDptos) {
    if (idEmpleado <= 0 || dia <= 0) return Pegado::SinCelda;
    if (t.vacio()) {
        // An empty buffer empties the cell; a shift of type 0 is never written.
        const TurnosPeriodo p = TurnosPeriodo::cargar(db, dia, dia, FiltroEmpleados::uno(idEmpleado));
        // A cell that is already empty counts as written, so swapping two empty cells succeeds;
        // eliminar returns false in the same situation.
        if (!p.turno(idEmpleado, dia)) return Pegado::Escrito;
        return BaseDatos::ActualizaTurno(idEmpleado, dia, BaseDatos::QuitarTurno) > 0 ? Pegado::Escrito
                                                                                      : Pegado::Fallido;
    }
    const CatalogoTipos catalogo = CatalogoTipos::cargar(db);
    const TipoTurnoCargado* tipo = catalogo.buscar(t.idTipo);
    if (!tipo) return Pegado::Fallido;
    // With no ranges there is no start or end to compare and no department to assign, so this must
    // come before front() and back().
    if (tipo->tramos.empty())
        return BaseDatos::ActualizaTurno(idEmpleado, dia, t.idTipo) > 0 ? Pegado::Escrito : Pegado::Fallido;
    // The check spans the first start to the last end, gaps included: ranges 9-13 and 16-20 are
    // tested as 9-20.
    const int inicio = tipo->tramos.front().desde;
    const int fin = tipo->tramos.back().hasta;
    const int solape = BaseDatos::BuscaSolapes(dia, idEmpleado, inicio, fin, tipo->especial());
    if (solape != BaseDatos::SinSolape) {
        Utilidades::MBSolape(QStringLiteral("Hay un solape de horarios respecto al día ") +
                             (solape == BaseDatos::SolapeAnterior ? QStringLiteral("anterior.")
                                                                  : QStringLiteral("posterior.")) +
                             QStringLiteral("\r\nIntroduzca un turno válido."));
        return Pegado::Solape;
    }
    Savepoint sp(db);
    const int idTurno = BaseDatos::ActualizaTurno(idEmpleado, dia, t.idTipo);
    if (idTurno <= 0) return Pegado::Fallido;
    if (copiarDptos)
        BaseDatos::ActualizaDptosTrabajados(idTurno, t.idTipo, t.dptos);
    else
        BaseDatos::DptoTrabajadoPorDefecto(idTurno, t.idTipo, idEmpleado);
    sp.commit();
    return Pegado::Escrito;
}

bool eliminar(Database& db, int idEmpleado, int dia) {
    if (idEmpleado <= 0 || dia <= 0) return false;
    const TurnosPeriodo p = TurnosPeriodo::cargar(db, dia, dia, FiltroEmpleados::uno(idEmpleado));
    if (!p.turno(idEmpleado, dia)) return false;
    return BaseDatos::ActualizaTurno(idEmpleado, dia, BaseDatos::QuitarTurno) > 0;
}

bool intercambiar(Database& db, int emp1, int dia1, int emp2, int dia2, bool copiarDptos) {
    if (emp1 <= 0 || dia1 <= 0 || emp2 <= 0 || dia2 <= 0) return false;
    // Both cells are read before either is written; otherwise the second copy could pick up the
    // shift just pasted.
    const TurnoCopiado a = copiar(db, emp1, dia1);
    const TurnoCopiado b = copiar(db, emp2, dia2);
    // Both writes or none: the first refusal leaves both cells as they were.
    Savepoint sp(db);
    if (pegar(db, a, emp2, dia2, copiarDptos) != Pegado::Escrito) return false;
    if (pegar(db, b, emp1, dia1, copiarDptos) != Pegado::Escrito) return false;
    sp.commit();
    return true;
}

int borrarSemana(Database& db, const std::vector<int>& empleados, int lunes) {
    if (empleados.empty()) return 0;
    glbModificado = true;
    int n = 0;
    Savepoint tr(db);
    // Departments go first because their subquery finds them through Turnos; once the shifts were
    // deleted it would match nothing.
    Statement dptos = db.prepare(
        "DELETE FROM DtosTrabajados WHERE IdTurno IN"
        " (SELECT IdTurno FROM Turnos WHERE IdEmpleado = ?1 AND Dia BETWEEN ?2 AND ?3)");
    Statement turnos = db.prepare("DELETE FROM Turnos WHERE IdEmpleado = ?1 AND Dia BETWEEN ?2 AND ?3");
    for (int id : empleados) {
        dptos.reset();
        // BETWEEN includes both ends, so Monday 100 covers days 100 to 106.
        dptos.bind(1, id).bind(2, lunes).bind(3, lunes + 6);
        dptos.exec();
        turnos.reset();
        turnos.bind(1, id).bind(2, lunes).bind(3, lunes + 6);
        turnos.exec();
        // Read straight after the second delete, so the total counts shifts and not department
        // rows.
        n += db.changes();
    }
    tr.commit();
    return n;
}

void Intercambio::iniciar(int fila, int col, int idEmpleado, int dia, Reloj::time_point ahora) {
    activo_ = true;
    fila_ = fila;
    col_ = col;
    idEmpleado_ = idEmpleado;
    dia_ = dia;
    inicio_ = ahora;
}

// Turns negative once the deadline has passed.
long long Intercambio::restante(Reloj::time_point ahora) const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(inicio_ + kPlazo - ahora).count();
}

QString Intercambio::textoCuenta(long long restanteMs) {
    // Integer division drops the fraction: 9999 ms shows 9, and anything under 1000 ms shows 0.
    return QStringLiteral("Operación de intercambio en curso. Si en el lapso de %1 segundos hace clic "
                          "en otra celda se intercambiarán los turnos.")
        .arg(restanteMs / 1000);
}

} // namespace Semanal
