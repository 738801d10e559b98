#pragma once

#include "employees/CamposListado.h"

#include <vector>

// The choice of printed fields: the fields still available and those chosen,
// in print order. Every move appends the field at the end of the other list.
// A move that cannot be made returns false (the window plays the click sound).
class EleccionCampos {
public:
    EleccionCampos(); // every field available, none chosen

    const std::vector<CampoListado>& disponibles() const { return disponibles_; }
    const std::vector<CampoListado>& elegidos() const { return elegidos_; }

    // All available fields to the chosen list, in their order.
    bool todosAElegidos();
    // The available field at `seleccion` (the first when -1) to the chosen list.
    bool unoAElegidos(int seleccion);
    // The chosen field at `seleccion` (the first when -1) back.
    bool unoADisponibles(int seleccion);
    // Every chosen field back, in their order.
    bool todosADisponibles();
    // The chosen field at `seleccion` one place up / down; `seleccion` follows
    // it. False with no selection, the first (up) or the last (down).
    bool subir(int& seleccion);
    bool bajar(int& seleccion);

    // The six arrow buttons by index (0 all right ... 5 down). `seleccion` is
    // that of the list the button acts on.
    bool flecha(int indice, int& seleccion);

private:
    static bool mover(std::vector<CampoListado>& de, std::vector<CampoListado>& a, int i);
    std::vector<CampoListado> disponibles_;
    std::vector<CampoListado> elegidos_;
};
