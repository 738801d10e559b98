#pragma once

#include <memory>

// State a window keeps from one opening to the next while the program runs
// (a sort direction, the row last pressed). The main window holds it, so it
// goes with the main window; without one each opening starts afresh.
namespace EstadoSesion {

// The slot named `clave`, empty until first filled; nullptr without a main window.
std::shared_ptr<void>* Ranura(const char* clave);

template <class T> std::shared_ptr<T> De(const char* clave) {
    std::shared_ptr<void>* r = Ranura(clave);
    if (!r) return std::make_shared<T>();
    if (!*r) *r = std::make_shared<T>();
    return std::static_pointer_cast<T>(*r);
}

// What a statistics list window carries over: the direction of its next
// numeric sort and whether the last press in its lists was on a row.
struct Listas {
    std::shared_ptr<bool> ascNumerico = std::make_shared<bool>(false);
    std::shared_ptr<bool> pulsado = std::make_shared<bool>(false);
};

} // namespace EstadoSesion
