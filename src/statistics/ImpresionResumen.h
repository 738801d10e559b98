#pragma once

#include <QString>

class ResumenEmpleado;

// The printout of an employee's summary on the current print target: under
// a header on every page (company, page, "Resumen Individual", employee,
// department, period), a titled section per tab: "TURNOS" with the days and
// hours (seven rows of "label: value" texts, days at the left and hours at
// the right, figures pushed off the page going on under a "RESUMEN" band),
// then one per incidence type with its totals. A section that would
// start too low goes whole to the next page. Failures are raised.
namespace ImpresionResumen {

struct DatosCabecera {
    QString empleado;     // nickname or full name, as the print dialog chose
    QString departamento; // the filter as the window shows it
    int inicio = 0;
    int fin = 0;
    // The period line's text when it is not "<start> al <end>" (a month or a
    // year of the annual summary).
    QString periodo;
};

// `procedimiento` names the printout in the error log.
void Imprimir(const ResumenEmpleado& resumen, const DatosCabecera& cabecera,
              const char* procedimiento = "frmEstadEmple \\ ImprimeMe");

} // namespace ImpresionResumen
