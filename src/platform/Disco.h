#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Putting what the program wrote on the disk, so that a power cut keeps what
// the planner was told is saved: a file replaced is written aside, flushed,
// renamed over the old one and its folder flushed; a folder made has its
// entry flushed in its parent. Every function answers false on failure, with
// errno set.
namespace Disco {

// Flushes a file's content, or a folder's entries, to the disk.
bool sincronizar(const QString& ruta);

// Flushes the entries of the folder that holds `ruta`.
bool sincronizarCarpetaDe(const QString& ruta);

// Creates the folder and the missing ones above it; each new folder's entry
// is flushed in its parent.
bool crearCarpeta(const QString& ruta);

// Renames `nuevo` (already on the disk) over `destino` and flushes the folder.
bool renombrar(const QString& nuevo, const QString& destino);

// Flushes `nuevo`, then renames it over `destino` and flushes the folder.
bool reemplazar(const QString& nuevo, const QString& destino);

// Commits a file written through QSaveFile (which flushes it and renames it
// over its target) and flushes the folder that holds it.
bool confirmar(QSaveFile& archivo);

// Copies `origen` to a file beside `destino`, then puts it in its place.
bool copiar(const QString& origen, const QString& destino);

// Replaces the file at `ruta` with `datos`, whole or not at all.
bool escribir(const QString& ruta, const QByteArray& datos);

} // namespace Disco
