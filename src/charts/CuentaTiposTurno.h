#pragma once

#include "charts/GraficoKv.h"

#include <QString>
#include <optional>
#include <vector>

class Database;

// The shift-type chart's question: on how many days of a period did each
// chosen employee work each chosen shift type. Holidays count like any other
// day. Rows and columns keep the order of the choice.
namespace CuentaTiposTurno {

struct Elegido {
    int id = 0;
    QString texto; // the nickname; the shift type's list text
};
struct Eleccion {
    int desde = 0; // day numbers, both included
    int hasta = 0;
    std::vector<Elegido> empleados;
    std::vector<Elegido> tipos; // at most five
};
// The days an employee had a shift of a type.
struct Cuenta {
    int idEmpleado = 0;
    int idTipoDia = 0;
    int dias = 0;
};
// One shift of a schedule held in memory (one written or not yet written).
struct Turno {
    int idEmpleado = 0;
    int dia = 0;
    int idTipoDia = 0;
};

// The text a shift type is listed by: its abbreviation, two blanks and its
// name in lower case between parentheses; the abbreviation alone without a
// name.
QString textoTipo(const QString& abreviatura, const QString& nombre);

// The counts from the company file: one grouped query over the period and
// the chosen types (the employees are kept in memory, so any number of them
// fits the query).
std::vector<Cuenta> contar(Database& db, const Eleccion& eleccion);
// The same over shifts held in memory.
std::vector<Cuenta> contar(const std::vector<Turno>& turnos, const Eleccion& eleccion);

// The chart table: row 0 the types' texts, column 0 the nicknames, the
// counts ("0" for none) in the order chosen; maximo gets the largest count.
TablaGrafico matriz(const Eleccion& eleccion, const std::vector<Cuenta>& cuentas, int* maximo = nullptr);

// The top of the value axis for the largest count m: 10 up to 10, then the
// next multiple of 10, 100 or 1000 strictly above m (11 → 20, 20 → 30,
// 101 → 200, 1001 → 2000).
int maximoEje(int m);

// The tip of a bar: " 5 días con N  " (" día " for one), empty for 0.
QString tip(const QString& valor, const QString& serie);

} // namespace CuentaTiposTurno
