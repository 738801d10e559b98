/*
 * Converts a ContenidoLista into the ListaFija that the printer and the exporters take, and passes
 * it on with the title and sheet settings where they are needed. Printing needs a target already
 * set in Imprimir. ImprimirComoSeVe first swaps in the widths from the screen, while the exports
 * keep the widths they are given.
 */
#include "incidences/SalidaListas.h"

#include "core/clsErrores.h"
#include "printing/ExportarExcel.h"
#include "printing/ExportarListas.h"
#include "printing/Imprimir.h"
#include "printing/ListaInforme.h"
#include "printing/clsImprimirListView.h"

// The incidence windows reach the list printer and the two list exporters
// through these calls only: the list as the window shows it, in memory.
namespace SalidaListas {

namespace {
ListaFija lista(const ContenidoLista& c) {
    ListaFija l;
    l.cabeceras = c.cabeceras;
    for (int a : c.anchos)
        l.anchos << a;
    l.datos = c.filas;
    return l;
}
} // namespace

ContenidoLista ComoSeVe(ContenidoLista contenido, const QHeaderView* cabecera) {
    // Built without a model, because only the header's widths are read. The loop replaces widths
    // already in the list, so a column without an entry gets none.
    const ListaDeModelo vista(nullptr, cabecera);
    for (int i = 0; i < contenido.anchos.size(); ++i)
        contenido.anchos[i] = qRound(vista.ancho(i));
    return contenido;
}

bool ImprimirLista(const ContenidoLista& contenido) {
    DestinoImpresion* d = Imprimir::glbImpresion();
    if (!d) return false;
    const ListaFija l = lista(contenido);
    clsImprimirListView p;
    // The printer is given the address of l, so l must stay alive until ImprimeLV returns.
    p.setLView(&l);
    p.setTitulo(contenido.titulo);
    p.ImprimeLV(*d);
    return true;
}

bool ImprimirComoSeVe(const char* procedimiento, const std::function<ContenidoLista()>& contenido,
                      const QHeaderView* cabecera) {
    // Opened outside the try block, so it is still in place when the handler runs.
    ErrorScope pila(procedimiento);
    try {
        // contenido() is called inside the try block, so a failure while making the list is logged
        // under the same procedure as a failure while printing it.
        return ImprimirLista(ComoSeVe(contenido(), cabecera));
    } catch (...) {
        manejarYRelanzar();
    }
}

bool ExportarHojaLista(const ContenidoLista& contenido) {
    ExportarExcel::ExportarExcelListView(lista(contenido), contenido.hoja, contenido.titulo,
                                         contenido.bandaTotales, contenido.columnasEtiqueta);
    // Says only that the exporter returned without raising.
    return true;
}

bool ExportarHojaInforme(ExportarListas::VentanaInforme ventana, const ExportarListas::PiezasInforme& piezas,
                         const ContenidoLista& contenido) {
    ExportarListas::ExportarExcelLV(ventana, lista(contenido), piezas);
    return true;
}

bool ExportarTextoLista(const ContenidoLista& contenido) {
    ExportarListas::ExportarListView(lista(contenido));
    return true;
}

} // namespace SalidaListas
