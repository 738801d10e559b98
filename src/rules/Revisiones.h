#pragma once

#include "rules/Revision.h"

#include <functional>

class BarraProgresoPrincipal;

// A review run from the program's commands: the rules over the period with
// the main window's progress bar, the findings shown in the results window.
// A failure (the company could not be read, a rule could not be checked) is
// the caller's to tell.
namespace Revisiones {

// Runs the review. The rules are checked on a worker thread with a read
// connection of its own while the windows keep answering; the planner's
// input waits until the review ends. When it finds rows (and did not
// fail), antesDeMostrar runs first (the options dialog closes there), then
// the results window opens with them; when antesDeMostrar answers false the
// results are not shown (the options dialog stayed open).
// The progress goes to barra when given (the caller keeps it up after the
// review), else to a bar of its own, taken away when the review ends.
ResultadoRevision Revisar(const std::vector<Regla>& reglas, int inicio, int fin,
                          const std::function<bool()>& antesDeMostrar = {},
                          BarraProgresoPrincipal* barra = nullptr);

// "Revisa Ya!": the rule set in memory over the period of the last review.
void RevisaYa();

// Enables every "&Revisa Ya!" item (the main window's and the grids').
void HabilitarRevisaYa();

// The days as the review's messages write them ("dd-MMM-yyyy").
QString DiaLargo(int dia);

} // namespace Revisiones
