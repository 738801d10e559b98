#pragma once

#include <QString>

// Loading and writing the window, view and print settings (the globals of
// SettingsGlobales.h) and the user options (glbOpciones). Every value is read
// and written on its own; a failure is logged and the next value goes on.
namespace Menus {
// Fills the settings globals, each with its default and its rule on reading.
void CargarSettings();
// Fills glbOpciones with its defaults and rules, then copies it into
// glbOpcionesGuardadas.
void CargarOpciones();
// The HTML export's folder when the settings name none: the program's own,
// made on first use.
QString CarpetaHTMLPorDefecto();
// Writes the settings globals back (only values that changed are stored).
void EscribirSettings();
// Writes the fields of glbOpciones: numbers as numbers, flags as "True" or
// "False", texts as texts.
void EscribirOpciones();
} // namespace Menus
