#pragma once

// The employee list window and its printout (the two steps that choose the
// printed columns before the print dialog), made known to the main window.
void registrarListaEmpleados();
