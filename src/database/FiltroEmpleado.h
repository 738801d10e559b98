#pragma once

#include "core/VariosColecciones.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>

// The values of one employee row by field code (KVCampoEmple): a null
// QVariant for a missing value, dates as int day numbers, the rest as text.
using ValoresEmpleado = std::array<QVariant, kvNumCamposEmple>;

// The three operators of the employee filter.
enum class OperadorFiltro : int {
    Entre = 0,    // a date field between two days, both included
    IgualA = 1,   // a date field on one day, or a text field equal to a text
    Contiene = 2, // a text field containing a text (not for dates)
};

// One condition on one column of Empleados, as the filter dialog states it.
// Only the field code and the operator choose what the query says; the
// values are always bound. Texts compare without regard to case or accents
// (the program's collation); a "%", "_" or quote in a typed text is only that
// character. A missing value in the row matches no condition.
struct FiltroEmpleado {
    int campo = kvApodo;                             // KVCampoEmple code
    OperadorFiltro operador = OperadorFiltro::IgualA;
    QString texto;                                   // IgualA on a text field, Contiene
    int desde = 0;                                   // IgualA on a date field; Entre: first day
    int hasta = 0;                                   // Entre: last day

    static FiltroEmpleado igualA(int campo, const QString& texto);
    static FiltroEmpleado igualAFecha(int campo, int dia);
    static FiltroEmpleado contiene(int campo, const QString& texto);
    static FiltroEmpleado entre(int campo, int desde, int hasta);

    bool esFecha() const; // the field is one of the three date fields
    // True when the field may be filtered (one of the 16 offered fields) and
    // the operator suits it (Entre on dates only, Contiene on texts only).
    bool valido() const;
    bool operator==(const FiltroEmpleado&) const = default;
};

// A WHERE condition with '?' where each value goes, and those values.
struct CondicionSql {
    QString condicion;
    QVariantList valores;
};

namespace BaseDatos {
// The bound condition over the columns of Empleados (unqualified column
// names, so it fits any query whose FROM has Empleados). An invalid filter
// raises KvError 5 (invalid argument).
CondicionSql CondicionFiltro(const FiltroEmpleado& filtro);
// The same condition tested on one row in memory: the same answer as the
// query gives for that row.
bool CumpleFiltro(const FiltroEmpleado& filtro, const ValoresEmpleado& fila);
// A short description for titles: "Apodo contiene «ana»".
QString DescribeFiltro(const FiltroEmpleado& filtro);
} // namespace BaseDatos
