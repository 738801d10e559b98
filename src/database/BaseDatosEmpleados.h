#pragma once

#include <QString>

// Questions about employees for the views, printouts and exports. Most answers
// come from the employee collections in memory (glbColEmpl, glbColApodos);
// days are day numbers.
namespace BaseDatos {

// The text of one field (KVCampoEmple code) of an employee: from memory, or
// from the company file when the employee is not in memory; the empty text
// when no employee has the id.
QString BuscaDatosEmpl(int idEmpleado, int campo);
// The same field read from the company file.
QString BuscaDatosEmplALT(int idEmpleado, int campo);
// The nickname; "??" for an id that is not in memory.
QString BuscaApodo(int idEmpleado);
// "Nombre Apellidos", trimmed; the nickname when both are empty.
QString NombreApellidos(int idEmpleado);
// The full name or the nickname, as the user's option MostrarNombre says.
QString BuscaApodoONombre(int idEmpleado);
// The postal address with the parts joined by the separator given.
QString Domicilio(int idEmpleado, const QString& separador);
// The same address built from the parts themselves (an employee being edited).
QString Domicilio(const QString& calle, const QString& ciudad, const QString& dp,
                  const QString& provincia, const QString& pais, const QString& separador);
// "Nombre Apellidos", trimmed, or the nickname when both are empty.
QString NombreApellidos(const QString& nombre, const QString& apellidos, const QString& apodo);
// The id of the first employee (in nickname order) with this nickname,
// compared without regard to case or accents; 0 when none.
int BuscaIdEmple(const QString& apodo);

// True when the employee belongs to the staff on some day of the period (both
// ends inside; a period given backwards is taken in order). An employee that
// is not in memory counts as active.
bool EmpleActivo(int idEmpleado, int primerDia, int ultimoDia);
// The check before a window opens on one employee's day: false, and the user
// told, when the employee is not in the company or not on the staff that day
// (`incidencia` words it for an incidence: "no estaba activo").
bool EmpleadoDelDia(int idEmpleado, int dia, bool incidencia);
// How many employees are on the staff on the day.
int NumEmplesActivos(int dia);

// The employees with a worked shift on the day, one entry per range, as a
// comma-framed list ",12,7,12,"; the empty text when none.
QString CSVEmpleados(int dia);
// The employees whose shift on the day has a range running past midnight,
// one entry per such range, in the same form.
QString CSVEmpleadosEspecial(int dia);

} // namespace BaseDatos
