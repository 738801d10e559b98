#pragma once

// Makes the annual grid ("FrmAnual") a view the main window can open.
void registrarCuadranteAnual();
