#pragma once

#include <QDate>
#include <QList>
#include <utility>

// The period of the comment search dialog.
namespace PeriodoBusqueda {

// The period kinds, by their index in the dialog.
enum Tipo { Intervalo = 0, MesAnyo = 1, MesActual = 2, Todo = 3 };

// The first and the last day with a non-empty comment; both 0 when the
// company has none (or the query fails, which is logged).
struct Extremos {
    int desde = 0;
    int hasta = 0;
    bool hayComentarios() const { return hasta != 0; }
};
Extremos ExtremosFechas();

// The years offered for "Mes/Año": the years of the commented days, or the
// current year alone.
QList<int> anyos(const Extremos& e, const QDate& hoy);

// The first and last day (day numbers) handed to the search. The interval
// dates are those chosen in the two calendars; anyo and mes those of
// "Mes/Año".
std::pair<int, int> periodo(Tipo tipo, const Extremos& e, int intervaloDesde, int intervaloHasta,
                            int anyo, int mes, const QDate& hoy);

} // namespace PeriodoBusqueda
