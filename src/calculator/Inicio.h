#pragma once

namespace abx::Inicio {

// The program's start: data folder and files, then the calculator window.
// False when no window could be shown.
bool Main();

} // namespace abx::Inicio
