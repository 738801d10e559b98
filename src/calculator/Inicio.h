#pragma once

#include <QString>

namespace abx::Inicio {

// The converter's data files, copied from the program folder into the data
// folder when either is missing there (both, as a pair); a file there that
// cannot be read is never replaced. Returns whether a copy was made.
bool PreparaDatos(const QString& carpetaPrograma, const QString& carpetaDatos);

// The program's start: data folder and files, then the calculator window.
// False when no window could be shown.
bool Main();

} // namespace abx::Inicio
