#pragma once

#include <QtGlobal>
#include <array>
#include <vector>

// The holidays of the open company, kept in memory and rebuilt from its
// Festivos table by Fechas::FestivosAMatriz.

// Dated holidays (Concepto other than "G"), ascending day numbers.
extern std::vector<int> glbFestivos;
// Yearly holidays (Concepto "G"): per month (0 = January), the days of the
// month, in the order of the stored dates; a day may appear twice.
extern std::array<std::vector<qint16>, 12> glbFestivosGlb;
// The last date found to be a holiday and the last found not to be one
// (0: none); compared with the whole date-time value.
extern thread_local double glbCacheFestivo;
extern thread_local double glbCacheNoFestivo;

namespace Fechas {

// Rebuilds glbFestivos and glbFestivosGlb from the company file (two set
// queries) and clears both caches. A failing step is logged and shown in a
// warning box; the rebuild goes on with its next step.
void FestivosAMatriz();
// Clears both caches (to be called when the weekly rest days change).
void VaciarCachesFestivos();

// The day of the week of a date, Sunday = 1 to Saturday = 7.
int DiaSemana(double fecha);

// True for a weekly rest day, a yearly holiday or a dated holiday. Date 0 is
// never a holiday. An in-memory lookup, cheap enough to be asked per grid cell.
bool EsFestivo(double fecha);
// True when the date's day of the week is glbOpciones.Festivo1 or Festivo2
// (Sunday = 1 ... Saturday = 7, 0 = none).
bool EsDescansoSemanal(double fecha);
// True when the date's day and month is a yearly holiday.
bool FestivoGlb(double fecha);
// True for a yearly or a dated holiday; weekly rest days do not count.
bool EsFestivoNoSemanal(double fecha);

} // namespace Fechas
