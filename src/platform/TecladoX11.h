#pragma once

// What the X window system knows of the keyboard and the pointer: the Caps
// Lock state (the keyboard extension's indicator, or the key held down) and
// the number of pointer buttons. Each answer is empty when the program is not
// on an X display or the display cannot tell.

#include <QByteArray>
#include <optional>

class QWidget;

namespace TecladoX11 {

// On the display the program's windows are on.
std::optional<bool> BloqMayus();
std::optional<int> BotonesRaton();

// Gives a top-level window the keyboard when no window manager runs on the
// display and no other program's window has it; with a window manager, it
// does that itself on the window's request.
void DarTeclado(const QWidget* ventana);

// On a display opened by name (":1") for the question and closed after.
std::optional<bool> BloqMayusEnPantalla(const QByteArray& nombre);
std::optional<int> BotonesRatonEnPantalla(const QByteArray& nombre);

} // namespace TecladoX11
