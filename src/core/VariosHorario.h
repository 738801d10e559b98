#pragma once

#include <QColor>

class KVHor;

// Colours are 32-bit values with red in bits 0-7, green 8-15 and blue 16-23;
// a value with the top bit set names a system colour by its index.
namespace Varios {
int Red(int color);
int Green(int color);
int Blue(int color);
// Each component 20 lower, at least 0.
int Oscurece(int color);
// A colour of the program as Qt's colour (system colours through the palette).
QColor ColorAQColor(int color);
// Qt's colour as a colour of the program.
int QColorAColor(const QColor& color);
// The RGB value of system colour `indice` (0 to 24) in the current palette.
int ColorSistema(int indice);
// The reference to the system's window background colour (system colour 5),
// as a colour box that was never given a colour of its own holds it.
constexpr int ColorVentanaSistema = int(0x80000005u);

// Shows the ranges of a shift type on the time bar, each with the text
// "HH:MM a HH:MM" (" (del día siguiente)" after an end on the next day).
// Ids of 4 or less (no shift and the absence types) clear the bar. With
// conColor the bar takes the type's colour (its automatic colour: dark blue).
// A failure is logged and raised.
void RellenaKVHor(int idTipoDia, KVHor* barra, bool conColor);
// Gives each range the bar holds its text: "HH:MM a HH:MM", with
// " (del día siguiente)" after an end on the next day.
void TextosKVHor(KVHor* barra);
// The colour of the ranges of a type whose colour is automatic.
constexpr int kColorTramosPorDefecto = 11534336;
} // namespace Varios
