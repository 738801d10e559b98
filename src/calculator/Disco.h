#pragma once

#include <QString>
#include <functional>

class QSaveFile;

// Putting what the program wrote on the disk, so that a power cut keeps what
// the user was told is saved. Every function answers false on failure, with
// errno set.
namespace abx::Disco {

// Flushes a file's content, or a folder's entries, to the disk.
bool sincronizar(const QString& ruta);

// Creates the folder and the missing ones above it; each new folder's entry
// is flushed in its parent.
bool crearCarpeta(const QString& ruta);

// Commits a file written through QSaveFile (written aside, flushed, renamed
// over the target) and flushes the folder that holds it.
bool confirmar(QSaveFile& archivo);

// For tests: a flush of a path for which `falla` answers true fails as a
// device error would (EIO). An empty function ends it.
void ponerFalloSincronizacion(std::function<bool(const QString&)> falla);

} // namespace abx::Disco
