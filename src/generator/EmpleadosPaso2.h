#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class Database;

// One employee of step 2: who he is, whether he takes part (sel), and what
// the generator must not give him: weekdays (bit i = weekday i, 0 Monday),
// holidays, and shift types by their position in step 1's list.
struct EmpleadoPaso2 {
    int id = 0;
    QString apodo;
    QString nombre;
    QString apellidos;
    QString dpto;
    bool sel = false;
    int diasProhib = 0;
    bool prohibFest = false;
    std::vector<bool> tiposProhib;
};

// What step 2 remembers while the planner goes back to step 1: the list in
// its order with marks and restrictions, and the forbidden shift types by
// abbreviation (step 1 may rebuild its types in another order).
struct EstadoPaso2 {
    std::vector<EmpleadoPaso2> filas; // tiposProhib not used here
    std::vector<std::pair<int, QString>> prohibidos; // employee id, abbreviation
};

namespace EmpleadosPaso2 {
// Every employee of the company, by nickname, nothing marked or forbidden,
// each with room for `numTipos` shift types.
std::vector<EmpleadoPaso2> Leer(Database& db, int numTipos);
// The step as it stands, for going back to step 1.
EstadoPaso2 Guardar(const std::vector<EmpleadoPaso2>& lista, const QStringList& abrevs);
// The step again from what was remembered, against the shift types of the
// new step 1 (`abrevs` in their order): a type is matched by its exact
// abbreviation; a new or renamed type starts allowed for everybody.
std::vector<EmpleadoPaso2> Restaurar(const EstadoPaso2& estado, const QStringList& abrevs);
// The marked employees, in list order.
std::vector<EmpleadoPaso2> Seleccionados(const std::vector<EmpleadoPaso2>& lista);
// The question asked when fewer employees than daily posts are marked.
QString TextoMenosEmpleados(int empleados, int puestos);
} // namespace EmpleadosPaso2
