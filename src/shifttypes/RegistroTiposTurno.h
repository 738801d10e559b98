#pragma once

// Hands the main window the windows and dialogs of the shift types and the
// shift entry: the shift types list, the shifts by type, the type chooser,
// the shift editor launcher, the modify dialog and the type colours.
void registrarTiposTurno();
