#pragma once

// Makes the calendar export known to the main window's and the grids'
// "Exportar ca&lendario" commands.
void registrarIntercambio();
