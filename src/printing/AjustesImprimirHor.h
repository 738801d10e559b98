#pragma once

#include "printing/IImprimibleHorario.h"

#include <QString>
#include <array>

// The choices of the schedule print dialog without the window: what it opens
// with, what it remembers, what it hands to the grid.
namespace AjustesImprimirHor {

struct Estado {
    int periodo = -1;            // period option chosen, -1 none
    int leyenda = -1;            // legend option chosen, -1 none
    bool nombreCompleto = false;
    int margenMm = 10;
    QString nota;                // the footer note as typed
};

constexpr int MargenMinimo = 5;
constexpr int MargenMaximo = 80;
constexpr int PasoMargen = 5;

// The remembered choices: an index outside 0..2 chooses nothing, a margin
// below 10 opens as 10, the note only with the option MemorizaPie.
Estado cargar();
// Keeps the choices for the next printout. A legend locked by the grid's
// incidence mode is not remembered; no option chosen leaves the value as it was.
void guardar(const Estado& e, bool leyendaLibre);
// What the grid is given: the margin in twips, the legend (none when locked or
// "&No imprimir", on the last page, otherwise on pages of its own).
EleccionHorario eleccion(const Estado& e, bool leyendaFija);
// Millimetres as twips (56.7 to the millimetre), rounded.
int margenTwips(int mm);
// The monthly grid's period captions: the month of the first day shown, the
// next month, and the 31 days shown ("01-ene-24  al  31-ene-24").
std::array<QString, 3> textosPeriodoMensual(int primerDia);

} // namespace AjustesImprimirHor
