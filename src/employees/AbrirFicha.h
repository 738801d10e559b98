#pragma once

#include <functional>

// How other windows open the employee card on one employee: the card's owner
// sets the opener at start; abrirFicha shows the card at that employee (does
// nothing while no opener is set).
void ponerAbridorFicha(std::function<void(int idEmpleado)> abridor);
void abrirFicha(int idEmpleado);
