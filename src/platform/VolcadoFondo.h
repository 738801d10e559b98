#pragma once

#include <QString>

// Writes the pages of a file still waiting in the system's cache to the disk,
// on a thread of its own: the whole file system that holds it is flushed. A
// company written by another program (copied in, made by a tool) may have
// hundreds of megabytes not yet written; the first commit's flush would
// otherwise wait for all of them while the planner types. Threads still
// running when the program ends are waited for.
namespace VolcadoFondo {

void iniciar(const QString& ruta);

} // namespace VolcadoFondo
