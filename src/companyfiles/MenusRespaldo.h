#pragma once

#include <QString>

// Putting a company back to its saved version, and storing the first day
// shown when a company is closed with its changes kept.
namespace Menus {

// Copies the saved version of the company file `ruta` (closed) back over it,
// checked before it replaces the file. `clave` is tried first on a protected
// saved version; when it does not open it the password is asked. Reports a
// missing saved version or a failed copy; true when the file was put back.
// Never raises.
bool ReponerRespaldo(const QString& ruta, const QString& clave);
bool ReponerRespaldo(const QString& ruta); // with glbPwdEmpresa

// Stores glbPrimerDia (a day number) in option 1 of the open company, when
// that row exists. Never raises.
void EscribePrimerDia();

} // namespace Menus
