#pragma once

#include <QDate>
#include <QDateTime>

// Dates are day numbers counted from 30 December 1899 (day 0), as the
// company file stores them: 1 January 2024 is 45292. A date-time is the day
// number plus the fraction of the day.
namespace DiaNumero {
QDate origen();
int deFecha(const QDate& fecha);
QDate aFecha(int dia);
double deFechaHora(const QDateTime& momento);
QDateTime aFechaHora(double valor);
int hoy();
} // namespace DiaNumero
