#pragma once

#include <QString>

class ResumenEmpleado;

// The printout of an employee's summary on the current print target: under
// a header on every page (company, page, "Resumen Individual", employee,
// department, period), a titled section per tab: "TURNOS" with the days and
// hours, then one per incidence type with its totals. A section that would
// start too low goes whole to the next page. Failures are raised.
namespace ImpresionResumen {

struct DatosCabecera {
    QString empleado;     // nickname or full name, as the print dialog chose
    QString departamento; // the filter as the window shows it
    int inicio = 0;
    int fin = 0;
};

void Imprimir(const ResumenEmpleado& resumen, const DatosCabecera& cabecera);

} // namespace ImpresionResumen
