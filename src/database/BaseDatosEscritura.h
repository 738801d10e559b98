#pragma once

#include "database/BaseDatosIdentidadTipos.h"

#include <QString>
#include <optional>
#include <vector>

class Database;

// Writers of one employee on one day: the shift, the department worked in
// each of its ranges, the day's comment and colour, and incidence values.
// Each keeps one shift, one day record and one value per incidence type per
// employee and day, and writes all or nothing: inside a caller's transaction
// it is a nested savepoint, otherwise a transaction of its own. Every writer
// of the open company sets glbModificado first, so a failed write still
// counts as a change.
namespace BaseDatos {

// The type id that orders ActualizaTurno to remove the shift.
constexpr int QuitarTurno = -1;

// Writes the employee's shift of the day (type 1-4 an absence, above 4 a
// worked type, QuitarTurno removes it with its departments) and returns its
// id: the id written or removed; 0 when there was nothing to remove or the
// write failed (a failed removal returns the id of the shift kept). A failure
// is told to the user (status bar and message) and rolled back; nothing is
// raised.
int ActualizaTurno(int idEmpleado, int dia, int idTipoDia);

// The department worked in one range of a shift, the range named by its start.
struct DptoTramo {
    int desde = 0; // minutes after midnight
    QString departamento;
};
using ListaDptos = std::vector<DptoTramo>;

// Replaces the departments of a shift: one row for each range of the type
// whose start is in the list with a non-blank department. A shift that does
// not exist gets nothing. Failures are logged and raised.
void ActualizaDptosTrabajados(int idTurno, int idTipoDia, const ListaDptos& dptos);
// Replaces the departments of a shift with the employee's own department in
// every range (none when the employee has no department). The employee is
// read from the shift when not given. Failures are logged and raised.
void DptoTrabajadoPorDefecto(int idTurno, int idTipoDia, std::optional<int> idEmpleado = {});

// Writes the value of an incidence type for the employee and day: a value
// above 0 creates what is missing, another non-zero value only replaces a
// stored one, 0 deletes it. Failures are logged and raised.
void ActualizaIncidencia(int idEmpleado, int dia, int idIncidencia, float valor);
// Writes the day's comment; a blank comment leaves the day's row with an
// empty comment and adds no row. Failures are logged and raised.
void ActualizaComentario(int idEmpleado, int dia, const QString& notas);
// Removes the day's comment, leaving its row with no comment (NULL).
// Failures are logged and raised.
void EliminaComentario(int idEmpleado, int dia);
// Writes the day's cell colour; 0 clears it. Failures are logged and raised.
void ActualizaColorDia(int idEmpleado, int dia, int color);

// A range drawn for the day with the department worked in it.
struct TramoDpto {
    TramoHora tramo;
    QString departamento;
};
// Writes a worked shift from its ranges: finds or creates the type, writes
// the shift and its departments, all or nothing. An empty list removes the
// shift. With informar, a new type is told to the user once written.
// Returns the shift id; 0 when ActualizaTurno refused the write (the user has
// been told). Other failures are logged and raised.
int GuardarTurnoTramos(int idEmpleado, int dia, const std::vector<TramoDpto>& tramos,
                       bool informar);

// Writes a shift into another company file (the split), replacing any shift
// of that employee and day there. Does not touch glbModificado.
void InsertarTurnoDividir(Database& db, int idEmpleado, int dia, int idTipoDia);

} // namespace BaseDatos
