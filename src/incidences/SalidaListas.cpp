#include "incidences/SalidaListas.h"

// The list printer, the spreadsheet driver and the list text exporter belong
// to the printing subsystem; these three calls are the only places the
// incidence windows reach it through. Until it is linked in, nothing takes
// the list and the callers report the window as not printable or exportable.
namespace SalidaListas {

bool ImprimirLista(const ContenidoLista& contenido) {
    (void)contenido;
    return false;
}

bool ExportarHojaLista(const ContenidoLista& contenido) {
    (void)contenido;
    return false;
}

bool ExportarTextoLista(const ContenidoLista& contenido) {
    (void)contenido;
    return false;
}

} // namespace SalidaListas
