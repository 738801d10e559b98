/*
 * Turns values and day numbers into display text, leaving the date formats to other modules.
 */
#include "incidences/FormatoIncidencias.h"

#include "companyfiles/ExportarTexto.h"
#include "mainwindow/SelectorPeriodo.h"
#include "platform/DiaNumero.h"

#include <QLocale>
#include <cmath>

namespace FormatoIncidencias {

QString TextoValor(float valor) {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(double(valor), 'g', 7);
}

QString FechaLarga(int dia) {
    return SelectorPeriodo::textoFecha(dia);
}

QString FechaMedia(int dia) {
    return Exportar::FechaMedia(dia);
}

float Redondeo3(double valor) {
    // nearbyint takes a half to the even neighbour in the default rounding mode: 0.0625 becomes
    // 62.5, then 62, then 0.062.
    return float(std::nearbyint(valor * 1000.0) / 1000.0);
}

} // namespace FormatoIncidencias
