#pragma once

#include <QString>
#include <functional>

// Export of the open company into a standalone database of a layout of its
// own (employees, shift types flattened to one row per range, shifts named by
// their abbreviation, day comments and incidence values named by their type),
// with keys, cascading relations and the sample view Consulta_Ejemplo. The
// export is an SQLite file: dates as ISO texts (yyyy-mm-dd), times as hh:mm.
namespace Menus {
// The menu command: asks for the file, builds it and fills it.
void ExportarMDB();
} // namespace Menus

namespace BaseDatos {
// Creates the empty export database at the path, replacing a file there.
// Raises on failure (the partly built file stays).
void CrearMDB(const QString& ruta);
// Fills the export database at the path from the open company with five
// set statements (no transaction around them). On failure shows its message
// and raises; the rows of the statements before stay.
// A failure is told naming `nombre` when given (the file that `ruta`, a
// temporary file beside it, is to replace).
void ExportarDatosMDB(const QString& ruta, const std::function<void(int)>& progreso = {},
                      const QString& nombre = {});
} // namespace BaseDatos
