#pragma once

#include "core/TipoOpciones.h"
#include "outside/TipoTurnoGen.h"
#include "platform/Database.h"

#include <QString>
#include <vector>

// State shared by the whole program. One user-interface thread uses it.

extern QString glbLineaComandos; // command-line arguments after the program name
extern Database glbConexion;     // the open company
extern QString glbRutaEmpresa;   // path of the open company file, empty when none
extern QString glbNombreEmpresa; // its file name without folder and extension
// The key of the open company, kept in memory only (never written or shown);
// wiped with borrarTexto when it is emptied.
extern QString glbPwdEmpresa;
extern bool glbRecuperando; // the company is being reopened after a restore
// The company's last department, footer note and department filter.
extern QString glbUltimoDpto;
extern QString glbUltimoPie;
extern QString glbUltimoFiltroDpto;
extern bool glbModificado;       // the company changed since the saved version
extern bool glbCompactar;        // the company should be compacted at the next close
extern TipoOpciones glbOpciones; // user options in force
extern TipoOpciones glbOpcionesGuardadas; // user options as last saved

// Company options kept in globals.
extern int glbPrimerDia;   // first day shown by the monthly and weekly grids (day number)
extern int glbRedondeoMin; // rounding step in minutes (5, 10, 15 or 30)
extern int glbNocheInicio; // start of the night window, minutes
extern int glbNocheFin;    // end of the night window, minutes
// The daily staffing posts of the open company (Opciones row 6), in order.
extern std::vector<TipoTurnoGen> glbPuestosDiarios;
// The answer of the first-employee prompt: true import, false type one in.
extern bool glbImportarEmpleados;

// What the shift type chooser is opened for (0 filter, 1 modify, 2 choose for
// the generator, 3 choose for the daily posts), and the type it chose.
extern int glbModoDlgTipo;
extern int glbIdTipoDiaElegido;

// Overwrites a text that held a secret, then empties it.
void borrarTexto(QString& texto);
