/*
 * Starts each output from the model's own contenido(), in its present sort order, and then fills
 * in what that output needs. Changes to the list's texts therefore belong in the model, and only
 * titles and sheet settings belong here.
 */
#include "incidences/SalidaEstadInci.h"

#include "incidences/FormatoIncidencias.h"
#include "incidences/ModeloEstadInci.h"

using FormatoIncidencias::FechaMedia;

namespace SalidaEstadInci {

ContenidoLista Impresion(const ModeloEstadInci& modelo, const QString& tipo, int desde, int hasta) {
    ContenidoLista c = modelo.contenido();
    c.titulo = QStringLiteral("Estadísticas del ") + FechaMedia(desde) + QStringLiteral(" al ") +
               FechaMedia(hasta) + QStringLiteral(" en Tipo de Incidencia: \"") + tipo +
               QLatin1Char('"');
    return c;
}

ContenidoLista Hoja(const ModeloEstadInci& modelo, const QString& tipo, int desde, int hasta) {
    ContenidoLista c = modelo.contenido();
    c.hoja = tipo;
    c.titulo = QStringLiteral("Estadisticas desde el ") + FechaMedia(desde) + QStringLiteral(" al ") +
               FechaMedia(hasta) + QStringLiteral(" en: <") + tipo + QLatin1Char('>');
    // The last row can be marked as totals because the model closes a list that has employees with
    // "TOTALES".
    c.bandaTotales = true;
    c.columnasEtiqueta = 1;
    return c;
}

ContenidoLista Texto(const ModeloEstadInci& modelo) {
    return modelo.contenido();
}

} // namespace SalidaEstadInci
