#pragma once

#include <QString>
#include <QStringList>

// File and folder tests, names cut out of paths ('/' separates folders), and
// the open and save dialog.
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

// The open (guardar false) or save dialog. The filters are either one
// description and its pattern ("Empresas (*.kvn)", "*.kvn") or two
// description-NUL-pattern pairs, one in each text. With a default extension
// (without its dot) a name typed without extension gets it, and a file of
// another extension is refused with a message and the dialog comes again.
// Returns the full path chosen, or the empty text when cancelled. Shown
// through the platform's dialog seam (platform/Dialogos.h), in the current
// folder, owned by the active window.
QString DialogoArchivo(bool guardar, const QString& titulo, const QString& filtro1,
                       const QString& filtro2, const QString& extension = {});

} // namespace ManejoFicheros
