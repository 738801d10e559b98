#pragma once

#include <functional>

// Other windows open the employee card on one employee through this opener;
// the employees subsystem sets it at start.
void ponerAbridorFicha(std::function<void(int idEmpleado)> abridor);
// Opens the card (or brings it forward) on that employee. Does nothing while
// no opener is set.
void abrirFicha(int idEmpleado);
