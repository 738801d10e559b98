#pragma once

// Makes the calendar export, the employee import from text files and the
// HTML site export known to the menu commands that open them.

void registrarIntercambio();
