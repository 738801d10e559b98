#pragma once

#include <QtGlobal>

// The night-minutes cache: the range last asked (as passed) and its night
// minutes. glbNocheCacheDesde is -1 while the cache is empty.
extern qint32 glbNocheCacheDesde;
extern qint32 glbNocheCacheHasta;
extern qint32 glbNocheCacheMin;

namespace Utilidades {

// Minutes of the time range [desde, hasta] (minutes of the day; an end at or
// before the start is on the next day, an end of 0 is 24:00) that fall in the
// company's night window [glbNocheInicio, glbNocheFin].
qint32 MinutosNocturnos(int desde, int hasta);
// The same for a night window given (no cache).
qint32 MinutosNocturnos(int desde, int hasta, int nocheInicio, int nocheFin);
// Empties the night-minutes cache (to be called when the night window changes).
void VaciarCacheNocturnos();

// Age in whole years on the day `hoy` (today when omitted) of a person born on
// `nacimiento`; a birthday on 29 February falls on 1 March in other years.
int Edad(double nacimiento);
int Edad(double nacimiento, int hoy);

} // namespace Utilidades
