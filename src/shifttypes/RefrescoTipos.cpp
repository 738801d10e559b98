/*
 * Asks each open view of a fixed list to reload itself, handling errors view by view so that one
 * failure does not stop the rest.
 */
#include "shifttypes/RefrescoTipos.h"

#include "core/clsErrores.h"
#include "mainwindow/RegistroVistas.h"

void RefrescarVistasTipos() {
    ErrorScope ambito("TiposDia \\ RefrescarVistasTipos");
    for (const char* clase : {"FrmAnual", "Horarios", "SemanalExcel", "frmTiposFiltrados", "TurnEmplMes", "TiposDia"}) {
        try {
            if (IVista* v = RegistroVistas::instancia().buscar(QLatin1String(clase))) v->refrescarTodo();
        } catch (...) {
            manejarYSeguir();
        }
    }
}
