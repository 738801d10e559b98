/*
 * Registers a factory that makes a new holidays window per call, under the key "DiasFestivos".
 */
#include "holidays/RegistroFestivos.h"

#include "holidays/DiasFestivos.h"
#include "mainwindow/RegistroVistas.h"

void registrarFestivos() {
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("DiasFestivos"),
                                             [] { return new Festivos::DiasFestivos; });
}
