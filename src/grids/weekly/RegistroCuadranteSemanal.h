#pragma once

// Makes the weekly grid ("SemanalExcel") a view the main window can open (its
// menus, the start view and the refresh of open views find it by name).
void registrarCuadranteSemanal();
