#pragma once

#include <QtGlobal>
#include <vector>

class Database;

// Rows of whole numbers kept in memory, read by the engine as a table of the
// connection (`SELECT c0, c1, ... FROM nombre`, in the rows' order), so that a
// statement such as INSERT ... SELECT takes them all in one step instead of
// one statement per row. The connection keeps the rows (and the name) until
// it closes.
namespace TablaFilas {

// `valores`: the rows one after the other, `columnas` values each.
void registrar(Database& db, const char* nombre, std::vector<qint64> valores, int columnas);

} // namespace TablaFilas
