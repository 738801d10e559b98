#pragma once

#include <QByteArray>
#include <QString>

class Database;

// SQLite's online backup: copies the whole "main" database of one open
// connection into another, page by page, while the source stays usable.
namespace Backup {
// Copies `origen` into `destino` (an open connection; its content is replaced).
void copiar(Database& origen, Database& destino);
// Copies `origen` into a new file at `ruta` (replaced if present), encrypted
// with `clave` when the key is not empty. The new file is checked with
// PRAGMA integrity_check before the call returns.
void copiarAArchivo(Database& origen, const QString& ruta, const QByteArray& clave = {});
// Runs PRAGMA integrity_check; true when the answer is "ok".
bool integro(Database& db);
} // namespace Backup
