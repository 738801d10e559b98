#pragma once

#include "core/VariosColecciones.h"
#include "database/FiltroEmpleado.h"

#include <QString>
#include <QVariant>
#include <array>
#include <vector>

// What the employee list printout is made of: the fields the planner may
// print, the columns chosen with their left edges, and the rows to print.

// A field offered for the printout: its caption and its employee field code.
struct CampoListado {
    QString titulo;
    int codigo = 0;
    bool operator==(const CampoListado&) const = default;
};

// The 19 fields offered, in their starting order (the id is not offered).
const std::vector<CampoListado>& CamposListadoEmpl();

// One printed column: the field code and its left edge in twips from the
// table's left edge. Widths are not kept: a column reaches the next one's
// edge, the last one the table's right end.
struct ColumnaListado {
    int campo = 0;
    int posicion = 0;
    bool operator==(const ColumnaListado&) const = default;
};
using DisposicionListado = std::vector<ColumnaListado>;

// One employee as printed: the 20 columns of Empleados by field code (dates as
// day numbers, a missing value as a null QVariant).
using FilaListado = ValoresEmpleado;

// A value as the list shows and prints it: dates as dd/MM/yyyy, the rest as
// stored; a null gives an empty text.
QString textoCampo(const FilaListado& fila, int campo);
