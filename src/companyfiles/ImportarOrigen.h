#pragma once

#include "platform/Database.h"

#include <QString>
#include <functional>
#include <optional>

// The opening of another company file for an import, and the hand-over of
// the employee import from text files.
namespace Importar {

// The employee import from a text file: the text-import window registers
// here how it is shown on a file (modally). Until it is registered, choosing
// a text file logs that the import is not available.
using ImportadorTexto = std::function<void(const QString& ruta)>;
void ponerImportadorTexto(ImportadorTexto importador);
const ImportadorTexto& importadorTexto();

// Opens another company file read-only for an import. The first attempt uses
// no password; while the file is encrypted (or the password does not open
// it) the password is asked for, as often as the user answers. An empty
// answer, a file that cannot be opened, or a file whose schema is not a
// company file's gives nullopt. The typed password is not kept.
std::optional<Database> AbrirOtraEmpresa(const QString& ruta);

// The text of the password prompt for a file.
QString TextoClave(const QString& ruta);

// The closing step of an import: the menus of the company's state and, with
// employees, the start view.
void CierreImportacion();
// False, after telling the user and running the closing step, when there is
// nothing to import from: no file chosen, or the open company itself (its
// path in any letter case, or any other path that leads to the same file).
bool OrigenAceptable(const QString& ruta);

} // namespace Importar
