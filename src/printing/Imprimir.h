#pragma once

#include "platform/KvError.h"
#include "printing/DestinoImpresion.h"

#include <QString>

// The shared print state and the shared pieces of every printout.
namespace Imprimir {

// The error a list printout raises when its table is wider than the paper.
constexpr int ErrAnchoPapel = kvObjectError + 560;

// The current print target, set by the dispatcher for one printout (nullptr
// outside a printout).
DestinoImpresion* glbImpresion();
void ponerImpresion(DestinoImpresion* destino);

// The footer note of the printout under way, in one line (the dialogs set it).
QString& glbNotaPie();

// The footer line of a page: "Kavrelo " and the version centred 300 twips
// above the foot of the printable area; with the option PrintFecha, today's
// date at the right on the same line. Keeps the bold state.
void ImprimeRegistrado(DestinoImpresion& d);
// The footer note below the current line, from x (offsets included): "Nota: "
// in bold, then the note cut at its end to the line's width (the cut note is
// kept in glbNotaPie). Nothing when the note is blank.
void ImprimePie(DestinoImpresion& d, double x);
// Ends a full page: the footer line, then a new sheet or preview page.
void FinPagina(DestinoImpresion& d);
// Finishes a printout: the footer note from x, the footer line, the end of the
// document. Routines with closing blocks call the three steps themselves.
void FinImpresion(DestinoImpresion& d, double x, bool conNota = true);

// True when the printer can print on both sides (false for unknown names).
bool SoportaDuplex(const QString& nombreImpresora);

// The totals of one incidence type for one employee, as the summaries print them.
struct EstadisticaInci {
    int Id = 0;
    int DiasTotales = 0;
    double Totales = 0;
    int DiasFestivos = 0;
    double TotalFestivos = 0;
    int DiasLaborables = 0;
    double TotalLaborables = 0;
    double Maximo = 0;
};
// The four-line block of an incidence type's totals from the current line, left
// edge x (offsets included); does not test the page's foot.
void ImprimeEstadInci(DestinoImpresion& d, const EstadisticaInci& estad, double x);
// A number as the printouts write it: up to seven significant digits, the
// user's decimal separator, no grouping.
QString numeroCorto(double valor);

} // namespace Imprimir
