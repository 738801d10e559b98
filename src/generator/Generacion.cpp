/*
 * Answers the generation's two calendar questions by calling Fechas anew for each day.
 */
#include "generator/Generacion.h"

#include "core/FechasFestivos.h"

CalendarioGen CalendarioGen::actual() {
    CalendarioGen c;
    c.esFestivo = [](int dia) { return Fechas::EsFestivo(dia); };
    c.esDescansoSemanal = [](int dia) { return Fechas::EsDescansoSemanal(dia); };
    return c;
}
