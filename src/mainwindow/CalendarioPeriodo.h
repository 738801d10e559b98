#pragma once

class CalendarioMes;

// The drop-down month calendars of the period boxes (statistics windows and
// the comment search): one look for all of them, and their holidays and
// weekly rest days with the day's cell in pure red.
namespace CalendarioPeriodo {

// Grey cells and buttons, the title in white on dark blue, navy day numbers,
// the chosen day in a darker grey; the control's own holiday colouring off.
void ajustar(CalendarioMes& c);
// Paints the month shown: a holiday's cell red, every other cell grey.
void colorearFestivos(CalendarioMes& c);

} // namespace CalendarioPeriodo
