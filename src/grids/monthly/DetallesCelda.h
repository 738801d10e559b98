#pragma once

#include "grids/monthly/RellenoHorarios.h"

#include <QString>
#include <utility>
#include <vector>

// What the strip under the monthly grid shows for the current cell, from the
// fill's data and shift types (no query per move).
namespace Horario {

struct Detalles {
    QString dia;        // "lunes, 05-ene-2026"
    QString etiqueta;   // the shift and its ranges, or the incidence
    QString comentario; // the day's comment
    bool barra = false; // the time bar is shown
    std::vector<std::pair<int, int>> tramos; // for the bar: minutes, end past 1440 on the next day
};

// "HH:MM" of a minute of the day; an end of 0 reads "24:00".
QString horaCorta(int minutos, bool esFin);
Detalles detallesCelda(const Datos& d, int fila, int dia);
// The shift type's part of the details: the bar's ranges, and the code, the
// name in lower case and up to `lineas` ranges, one to a line; a range beyond
// them puts `etc` at the end of the last line instead.
void detallesTurno(Detalles& r, const QString& codigo, const TipoTurnoCargado* tipo, int lineas,
                   const QString& etc);

} // namespace Horario
