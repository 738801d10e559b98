#pragma once

// Loading and writing the window, view and print settings and the user options.
namespace Menus {
void CargarSettings();
void CargarOpciones();
void EscribirSettings();
void EscribirOpciones();
} // namespace Menus
