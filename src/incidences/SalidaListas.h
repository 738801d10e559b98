#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A result list as the list printer and the exporters take it: the texts as
// the window shows them, its blank and totals rows included.
struct ContenidoLista {
    QString titulo;          // the title (printout, workbook); empty for none
    QString hoja;            // the sheet's name (workbook)
    QStringList cabeceras;   // column headers
    QList<int> anchos;       // column widths in twips
    QList<QStringList> filas; // one text per column
    QList<int> filasNegrita; // rows printed bold (the totals row)
    int columnasEtiqueta = 1; // leading columns of text (the rest are numbers)
    bool bandaTotales = false; // the workbook marks the last row as totals
};

// The hand-over of a result list to the printing subsystem: each returns
// false when nothing took the list.
namespace SalidaListas {
// Hands the list to the list printer, which prints it on the current print
// target (paper or preview) under the page protocol.
bool ImprimirLista(const ContenidoLista& contenido);
// Hands the list to the spreadsheet export driver (a new workbook).
bool ExportarHojaLista(const ContenidoLista& contenido);
// Hands the list to the list text exporter (aligned or tab-separated text,
// the file chosen by the user).
bool ExportarTextoLista(const ContenidoLista& contenido);
} // namespace SalidaListas
