#pragma once

// The keyboard of the program's windows on an X display with no window
// manager, where nothing but the program gives it: each window of the
// program that shows takes the keyboard, and when one hides with the
// keyboard, another window of the program that is still shown takes it, or
// else the window under it on the screen (the program that started this
// one). With a window manager, that is the manager's own work and nothing
// is done here.

namespace abx::TecladoVentanas {

// Watches the program's windows from now on.
void Vigilar();

} // namespace abx::TecladoVentanas
