#pragma once

// Supplies the incidence windows to the main window: the types window
// ("frmIncidenciasTipos", from the menus), the incidence statistics view
// ("frmEstadInci") and the entry of an incidence value.
void registrarIncidencias();
