#pragma once

#include <QString>

class Database;
class DbError;

// Compaction of a company file and the "Actualizar datos" command.
namespace BaseDatos {

// The number of programs that have the file of the connection open, this one
// included: 0 when the connection is closed, 2 when another program holds the
// company's lock file, 1 otherwise.
int NumConexiones(Database& conexion);

// Cleans and compacts the file of the connection (open or closed; an open
// connection is open again at the end, whatever happened). The work is done
// on a copy beside the file: cleaning, VACUUM and the integrity check; only a
// sound copy replaces the file, and the copy taken before (BackUp/name.bak) is
// deleted once the new file is in place and checked. A damaged file is left
// as it was and reported (not silent: a message, and its .bak copy stays).
// True when the compaction ran and the file was sound; false when it was
// skipped because another program holds the file, when the file is damaged,
// or when it failed before it started. Never raises.
// `clave` is the file's key; the first form uses glbPwdEmpresa for the shared
// connection and no key for any other.
bool CompactaDB(Database& conexion, bool silencioso);
bool CompactaDB(Database& conexion, bool silencioso, const QString& clave);

// For a company whose open met a failure: checks the file of the connection
// and, when it is damaged, offers to repair it (No by default), keeping the
// damaged file in the backup folder as CompactaDB does. The connection is open
// again at the end, on the repaired file when it was repaired. True when it was
// repaired. Never raises. With `completa` a file that passes the quick check
// (pages and records) also has its index contents checked: a read failed on it.
// Each opening of the connection is checked once: a second call on the same
// opening answers false at once.
bool RepararSiDanada(Database& conexion, const QString& clave, bool completa = false);

// True when the engine's error says a file is damaged (or is no database).
bool esDano(const DbError& e);

// "&Actualizar datos": marks the company changed and to be compacted, cleans
// it and refreshes every open view.
void Actualizar();

} // namespace BaseDatos
