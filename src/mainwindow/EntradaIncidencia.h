#pragma once

#include <functional>

// The entry of one incidence value for an employee and day, which the grids
// open in incidence mode. The incidences subsystem supplies it.
namespace EntradaIncidencia {
using Abridor = std::function<void(int idIncidencia, int idEmpleado, int dia)>;
void ponerAbridor(Abridor abridor);
// Opens the entry and returns when it closes; false when nothing supplies it.
bool abrir(int idIncidencia, int idEmpleado, int dia);
} // namespace EntradaIncidencia
