#pragma once

#include "incidences/SalidaListas.h"

class ModeloEstadInci;

// The printout and the exports of the incidence statistics: the list as
// shown (blank and totals rows included) with the title each output gives it.
namespace SalidaEstadInci {
// "Estadísticas del <start> al <end> en Tipo de Incidencia: "<type>"".
ContenidoLista Impresion(const ModeloEstadInci& modelo, const QString& tipo, int desde, int hasta);
// The sheet named after the type, titled "Estadisticas desde el <start> al
// <end> en: <type>", with the totals band and one label column.
ContenidoLista Hoja(const ModeloEstadInci& modelo, const QString& tipo, int desde, int hasta);
// The whole list, no title.
ContenidoLista Texto(const ModeloEstadInci& modelo);
} // namespace SalidaEstadInci
