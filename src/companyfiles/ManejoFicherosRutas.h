#pragma once

// The open and save dialog lives with the other choosers in core.
#include "core/ManejoFicherosDialogos.h"

#include <QString>
#include <QStringList>

// File and folder tests, and names cut out of paths ('/' separates folders).
namespace ManejoFicheros {

// True when a file (not a folder, not hidden) is at the path. Never fails.
bool ExisteArchivo(const QString& ruta);
// True when the folder exists; false for an empty or blank path. Never fails.
bool ExisteCarpeta(const QString& ruta);
// The text after the last '/' (the file name with its extension); the whole
// text when there is none.
QString NombreFichero(const QString& ruta);
// The file name without folder and extension: the text after the last '/' up
// to the last '.', when that dot belongs to the file name and does not start
// it (".kvn" stays ".kvn").
QString NombreSinExtension(const QString& ruta);

// True when the two paths name the same file: the same absolute path (letter
// case counts, as in the file system), or the same file reached through links
// or "..". Never fails.
bool MismoArchivo(const QString& a, const QString& b);

} // namespace ManejoFicheros
