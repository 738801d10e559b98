#pragma once

#include "grids/monthly/AnchosHorarios.h"
#include "grids/monthly/RellenoHorarios.h"

#include <QString>

class Database;
class DestinoImpresion;
struct EleccionHorario;

// The printout of the monthly grid: a ruled table, one row per employee and
// one column per day, on landscape pages; a page header and the grid's header
// row on every page; holidays and rest days marked, the cells' colours; the
// days after the end of a printed month left blank; the footer note, the
// footer line of every page and, on request, the legend of the shift types.
namespace Horario {

// Everything one printout draws, filled for it apart from the screen grid.
struct CuadroImpresion {
    Datos datos;              // the fill of the printed period
    int intIntervalo = 0;     // 0 the 31 days shown, 1 the month of the first day shown, 2 the next month
    int leyenda = 0;          // 0 none, 1 after the grid on its last page, 2 on pages of its own
    int margenY = 567;        // top margin of the page header, twips
    int interLinea = 90;      // space between a row's text and its rules, twips
    int diasImpresos = kDias; // day columns printed; the rest of the 31 stay blank
    QString cabeceraNombres;  // heading of the names ("Nombre" for full names)
    QString cabeceraOrden;    // heading of the sort value column
    bool mostrarColOrden = false;
    QString nombreIncidencia; // the incidence type shown (incidence mode)
    QString nombreEmpresa;
    QString tituloLeyenda;    // replaces the legend's period title when set (the annual grid's year)
    int primeraPagina = 0;    // the job's page numbered 1 (several documents in one job)
};

// The fill to print for the dialog's choices, from the screen's parameters:
// the period's first day (the month of the first day shown, the next month,
// or the days shown), nicknames or full names; printing full names of a grid
// sorted by name sorts by nickname. The days after a printed month's end are
// emptied, so neither the table nor the legend shows them. A fill that could
// not read everything is raised as an error instead of printing a part.
CuadroImpresion cuadroImpresion(Database& db, const Parametros& pantalla, const EleccionHorario& e);

// The page title: "Cuadrante mensual de enero de 2024" or "Cuadrante mensual
// del 01-ene-24 al 31-ene-24"; for the legend "Tipos de Turno en ..." / "del ...".
QString tituloImpresion(const CuadroImpresion& c, bool leyenda);

// The print job, under the page protocol (footer line on every page, footer
// note under the grid, the end of the document). The columns are measured in
// the target's font and narrowed for the paper; a grid still too wide is
// scaled down to fit, and one that cannot be read at that scale is refused
// with the paper-width error (Imprimir::ErrAnchoPapel).
void ImprimirHorarios(DestinoImpresion& d, const CuadroImpresion& c);

// Company name and page number at the top of a page; the name stays bold.
// derecha: the page number's distance from the right edge.
void cabeceraPagina(DestinoImpresion& d, const CuadroImpresion& c, double derecha);

} // namespace Horario
