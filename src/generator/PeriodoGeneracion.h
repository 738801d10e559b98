#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class Database;

// What step 3 gathers from the company before a run: the period check, the
// absence runs of the chosen employees, the days they are not on the staff,
// and the holidays of the period. Days are day numbers.
namespace PeriodoGeneracion {
using Rachas = std::vector<std::pair<int, int>>; // first and last day of each run

// 0 usable; 1 a calendar has no day chosen (day number 0); 2 the first day
// is not before the last.
int Validado(int desde, int hasta);
// Days (any absence type) of one employee, ordered, joined into runs of
// consecutive days.
Rachas Juntar(const std::vector<int>& diasOrdenados);
// The absence days (types 1 to 4) of the given employees in the period:
// (employee << 32 | day) -> type.
QHash<qint64, int> DiasAusencia(Database& db, const std::vector<int>& empleados, int desde, int hasta);
// The same as runs per employee.
std::map<int, Rachas> Ausencias(Database& db, const std::vector<int>& empleados, int desde,
                                                   int hasta);
// The days of the period outside an employee's joining and leaving dates,
// as runs per employee (employees wholly inside have none).
std::map<int, Rachas> FueraDePlantilla(Database& db, const std::vector<int>& empleados,
                                                          int desde, int hasta);
// The employees wholly outside the period (left before it or joining after
// it), in the order given.
std::vector<int> Inactivos(Database& db, const std::vector<int>& empleados, int desde, int hasta);
// The dated and yearly holidays of the period, ascending (weekly rest days
// alone are not among them).
std::vector<int> Festivos(int desde, int hasta, const std::function<bool(int)>& esFestivoNoSemanal);
// The message that lists the inactive employees by nickname.
QString TextoInactivos(const QStringList& apodos);
// A worked shift that stays in the company through a generation: its
// employee, day, type abbreviation and ranges (minutes; an end above 1440
// lies on the next day).
struct TurnoConservado {
    int empleado = 0;
    int dia = 0;
    QString abrev;
    std::vector<std::pair<int, int>> tramos;
};
// The worked shifts of the given employees between the two days on the
// days `seConserva` accepts, by employee and day, in one query.
std::vector<TurnoConservado> TurnosConservados(Database& db, const std::vector<int>& empleados, int desde,
                                               int hasta, const std::function<bool(int)>& seConserva);
// The employees whose shift on that day runs past midnight (an end at 24:00
// does not), and those with a
// worked shift that day.
std::vector<int> EspecialesDia(Database& db, int dia);
std::vector<int> TrabajanDia(Database& db, int dia);
} // namespace PeriodoGeneracion
