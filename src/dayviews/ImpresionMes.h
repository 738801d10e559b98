#pragma once

class DestinoImpresion;
class TurnEmplMes;

// The printout of the employee-month view, by the page shown: the calendar
// of the month or the chart of its days, each followed by the shift totals
// of the month (on a new page with a "RESUMEN" band when they do not fit),
// or the summary of the month. A view too wide for the paper prints
// nothing and says so; every other printout ends its document.
namespace ImpresionMes {
void imprimir(DestinoImpresion& d, const TurnEmplMes& v, bool nombreCompleto);
}
