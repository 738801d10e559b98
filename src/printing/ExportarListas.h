#pragma once

#include "printing/ListaInforme.h"

#include <QString>

// The export commands of the report windows: their list to a text file or to
// a workbook, with the sheet name and title built from what the window shows.
namespace ExportarListas {

enum class VentanaInforme {
    Estadisticas,     // frmEstadisticas
    ResAnual,         // frmResAnual
    EstadisticasDpto, // frmEstadisticasDpto
    ResAnualDptos,    // frmResAnualDptos
    ResComentarios,   // frmResComentarios
    ResRevisar,       // frmResRevisar
    TiposFiltrados,   // frmTiposFiltrados
    EstadInci,        // frmEstadInci
    ResAnualIncis,    // frmResAnualIncis
};

// What the window shows, as far as the sheet name and title use it.
struct PiezasInforme {
    QString desde, hasta; // the period boxes as typed (statistics windows)
    QString anyo;         // the year label
    int mes = 13;         // month 1..12, or 13 for the whole year (annual windows)
    QString dpto;         // the department box
    QString inci;         // the incidence type selected
    QString tipo;         // the abbreviation of the shift type chosen
};

struct DatosHoja {
    QString hoja;
    QString titulo;
    bool totales = false;
    int etiquetas = 0;
};

// The sheet name, title, totals flag and label columns of a window's export.
// A period box that holds no date raises error 380.
DatosHoja datosHoja(VentanaInforme ventana, const PiezasInforme& piezas);

// Menus.ExportarListView: the list to a text file (options ExportCabeceras and
// ExportReadable), after the save dialog; a cancel warns.
void ExportarListView(const ListaInforme& lista);
// Menus.ExportarExcelLV: the list to a workbook; errors are shown.
void ExportarExcelLV(VentanaInforme ventana, const ListaInforme& lista, const PiezasInforme& piezas);

} // namespace ExportarListas
