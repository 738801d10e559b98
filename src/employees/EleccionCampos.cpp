/*
 * Keeps two ordered lists of report fields and moves fields between them, or up and down within
 * the chosen one. Transfers between the lists go through mover(), so a field leaves one list as it
 * enters the other. flecha() maps a button index to its operation.
 */
#include "employees/EleccionCampos.h"

#include <utility>

EleccionCampos::EleccionCampos() : disponibles_(CamposListadoEmpl()) {}

bool EleccionCampos::mover(std::vector<CampoListado>& de, std::vector<CampoListado>& a, int i) {
    if (de.empty()) return false;
    // An index outside the list falls back to the first entry: with 3 fields, both -1 and 7 move
    // field 0.
    if (i < 0 || i >= int(de.size())) i = 0;
    // Copied before the erase, which shifts later fields down onto index i.
    a.push_back(de[std::size_t(i)]);
    de.erase(de.begin() + i);
    return true;
}

bool EleccionCampos::todosAElegidos() {
    if (disponibles_.empty()) return false;
    while (!disponibles_.empty()) mover(disponibles_, elegidos_, 0);
    return true;
}

bool EleccionCampos::unoAElegidos(int seleccion) {
    return mover(disponibles_, elegidos_, seleccion);
}

bool EleccionCampos::unoADisponibles(int seleccion) {
    return mover(elegidos_, disponibles_, seleccion);
}

bool EleccionCampos::todosADisponibles() {
    if (elegidos_.empty()) return false;
    while (!elegidos_.empty()) mover(elegidos_, disponibles_, 0);
    return true;
}

bool EleccionCampos::subir(int& seleccion) {
    if (seleccion <= 0 || seleccion >= int(elegidos_.size())) return false;
    std::swap(elegidos_[std::size_t(seleccion)], elegidos_[std::size_t(seleccion - 1)]);
    --seleccion;
    return true;
}

bool EleccionCampos::bajar(int& seleccion) {
    // With 4 chosen fields, selection 3 gives 3 + 1 >= 4 and stays put.
    if (seleccion < 0 || seleccion + 1 >= int(elegidos_.size())) return false;
    std::swap(elegidos_[std::size_t(seleccion)], elegidos_[std::size_t(seleccion + 1)]);
    ++seleccion;
    return true;
}

bool EleccionCampos::flecha(int indice, int& seleccion) {
    switch (indice) {
    case 0: return todosAElegidos();
    case 1: return unoAElegidos(seleccion);
    case 2: return unoADisponibles(seleccion);
    case 3: return todosADisponibles();
    case 4: return subir(seleccion);
    case 5: return bajar(seleccion);
    default: return false;
    }
}
