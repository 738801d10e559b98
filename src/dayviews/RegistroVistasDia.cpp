/*
 * Registers, under the class name of each of three views, a function that creates a new one, so no
 * view is built until its maker is called.
 */
#include "dayviews/RegistroVistasDia.h"

#include "dayviews/TurnEmplDia.h"
#include "dayviews/TurnEmplMes.h"
#include "dayviews/TurnosDptos.h"
#include "mainwindow/RegistroVistas.h"

void registrarVistasDia() {
    RegistroVistas& v = RegistroVistas::instancia();
    v.ponerFabrica(QString::fromLatin1(TurnEmplDia::Clase), []() -> IVista* { return new TurnEmplDia; });
    v.ponerFabrica(QString::fromLatin1(TurnEmplMes::Clase), []() -> IVista* { return new TurnEmplMes; });
    v.ponerFabrica(QString::fromLatin1(TurnosDptos::Clase), []() -> IVista* { return new TurnosDptos; });
}
