#pragma once

#include "printing/ExportarListas.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QHeaderView;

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

// A result list handed to the printing subsystem's list printer and exporters.
namespace SalidaListas {
// The list with its columns as wide as the user left them on the screen, read
// from the header of the window's view.
ContenidoLista ComoSeVe(ContenidoLista contenido, const QHeaderView* cabecera);
// Prints the list on the current print target (paper or preview) under the
// page protocol; false outside a printout. Failures are raised (a list wider
// than the paper: Imprimir::ErrAnchoPapel).
bool ImprimirLista(const ContenidoLista& contenido);
// A window's print routine (procedimiento names it in the error log): the list
// that contenido makes, printed with the widths shown in the view's header.
// Failures are logged and raised.
bool ImprimirComoSeVe(const char* procedimiento, const std::function<ContenidoLista()>& contenido,
                      const QHeaderView* cabecera);
// The list to a new workbook, saved where the user chooses; failures are shown.
bool ExportarHojaLista(const ContenidoLista& contenido);
// The list of a report window to a new workbook, its sheet name, title,
// totals band and label columns made from what the window shows; a piece
// that cannot be read (a period box without a date) is shown, nothing written.
bool ExportarHojaInforme(ExportarListas::VentanaInforme ventana, const ExportarListas::PiezasInforme& piezas,
                         const ContenidoLista& contenido);
// The list to a text file (aligned or tab-separated by the option
// ExportReadable) chosen by the user; a cancel warns, failures are shown.
bool ExportarTextoLista(const ContenidoLista& contenido);
} // namespace SalidaListas
