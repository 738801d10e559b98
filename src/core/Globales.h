#pragma once

#include "core/TipoOpciones.h"
#include "platform/Database.h"

#include <QString>

// State shared by the whole program. One user-interface thread uses it.

extern QString glbLineaComandos; // command-line arguments after the program name
extern Database glbConexion;     // the open company
extern QString glbRutaEmpresa;   // path of the open company file, empty when none
extern bool glbModificado;       // the company changed since the saved version
extern bool glbCompactar;        // the company should be compacted at the next close
extern TipoOpciones glbOpciones; // user options in force
extern TipoOpciones glbOpcionesGuardadas; // user options as last saved

// Company options kept in globals.
extern int glbPrimerDia;   // first day shown by the monthly and weekly grids (day number)
extern int glbRedondeoMin; // rounding step in minutes (5, 10, 15 or 30)
extern int glbNocheInicio; // start of the night window, minutes
extern int glbNocheFin;    // end of the night window, minutes
