#pragma once

// Makes the options dialog ("frmOpciones") and the company properties window
// ("frmProps") known to the main window.
void registrarOpciones();
