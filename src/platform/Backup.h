#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class Database;

// SQLite's online backup: copies the whole "main" database of one open
// connection into another, page by page, while the source stays usable.
namespace Backup {
// Called between two batches of pages with the pages copied and the total.
using Avance = std::function<void(int hechas, int total)>;
// Copies `origen` into `destino` (an open connection; its content is replaced).
void copiar(Database& origen, Database& destino, const Avance& avance = {});
// Copies `origen` into a new file at `ruta` (replaced if present), encrypted
// with `clave` when the key is not empty. Before the call returns, the new
// file is reopened with the key and must hold as many pages as the source.
// The new file is written without a journal and not synced: the caller syncs
// it before it replaces any file (ManejoFicheros::ReemplazarArchivo).
void copiarAArchivo(Database& origen, const QString& ruta, const QByteArray& clave = {},
                    const Avance& avance = {});
// Runs PRAGMA quick_check (every page and record, not the index contents);
// true when the answer is "ok".
bool integroRapido(Database& db);
// Runs PRAGMA integrity_check; true when the answer is "ok". It reads every
// page and index: seconds on a large company.
bool integro(Database& db);
// The number of pages of the main database.
qint64 paginas(Database& db);
// The descriptor the engine itself holds on `archivo`, -1 when none is found.
// The company's file is read through it rather than opened again: closing any
// descriptor of a file drops every advisory lock the process holds on it, the
// engine's included, so the company's file is never opened and closed beside
// the engine.
int descriptorDelMotor(const char* archivo);
} // namespace Backup
