#pragma once

#include <QString>
#include <array>

class Statement;

// One of the four built-in absence types (Vacaciones, Enfermedad, Permiso,
// Libre) as the views show it without a query.
struct TipoDiaEspecial {
    QString TipoDia;
    QString Nombre;
    int Color = 0;
};

// Indexed by IdTipoDia 1 to 4 (entry 0 unused). Refilled by ActualizaVacios.
extern std::array<TipoDiaEspecial, 5> glbTiposEspeciales;

// Small read-only lookups of shift types, shifts and employee-days on the open
// company (glbConexion). Days are day numbers; day 0 (30 December 1899) is the
// answer of the first/last-day lookups for a table without rows.
namespace BaseDatos {

// True when the result has a column of that name, compared without regard to
// case.
bool ExisteCampo(const Statement& resultado, const QString& nombre);

// The id of the type with this abbreviation (compared without regard to case);
// 0 when none, -1 for an empty abbreviation.
int BuscaIdTipoDia(const QString& abreviatura);
// The abbreviation of a type; the empty text when none or id <= 0.
QString BuscaStrTipoDia(int idTipoDia);
// The colour of a type (0 automatic, also for Null, a missing type or id <= 0).
int BuscaColorTipoDia(int idTipoDia);
// The name of a type; the empty text when none, Null or id < 1.
QString BuscaNombreTipoDia(int idTipoDia);
// Refills glbTiposEspeciales from the company; a Null colour keeps the colour
// the entry held.
void ActualizaVacios();

// The shift type of an employee on a day; 0 when there is no shift.
int BuscaTipoDia(int idEmpleado, int dia);
// The id of an employee's shift on a day; 0 when there is none.
int BuscaIdTurno(int idEmpleado, int dia);
// The comment of an employee's day; the empty text when none.
QString BuscarComentario(int idEmpleado, int dia);
// The department worked in one range of a shift; the empty text when none.
QString BuscaDptoTrabajado(int idTurno, int idTramo);
// The name of an incidence type (from glbColIncid); the empty text when none.
QString BuscaNombreIncidencia(int idIncidencia);

// First and last day present in Turnos and in DiaEmple; day 0 when the table
// is empty (logged as error 530 / 531, nothing raised).
int PrimerTurno();
int UltimoTurno();
int PrimerDiaEmple();
int UltimoDiaEmple();

} // namespace BaseDatos
