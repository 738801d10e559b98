#pragma once

// After a shift type changed (abbreviation, name, colour): refills the open
// views that show shift types (annual, monthly and weekly grids, the shifts
// by type, the employee month and the shift types list).
void RefrescarVistasTipos();
