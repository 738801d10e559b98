/*
 * Adds one value to the running counts, sums and maximum of a total.
 */
#include "incidences/clsEstadisticaInci.h"

void clsEstadisticaInci::sumar(float valor, bool festivo) {
    Totales += valor;
    ++DiasTotales;
    if (festivo) {
        TotalFestivos += valor;
        ++DiasFestivos;
    }
    if (valor > Maximo) Maximo = valor;
}
