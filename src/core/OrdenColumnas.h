#pragma once

#include <memory>

// The sort state of a list whose header clicks sort it: the list's own
// direction, which a click on a text column reverses and which every sort
// leaves set to the direction it used, and one direction flag for all the
// value columns, flipped by each click on any of them (the first value sort
// is ascending). Several lists of one window may share the value flag.
class OrdenColumnas {
public:
    OrdenColumnas() : ascNumerico_(std::make_shared<bool>(false)) {}

    // Lists that share this value flag from now on.
    void compartirNumerico(const OrdenColumnas& otra) { ascNumerico_ = otra.ascNumerico_; }
    // The value flag kept elsewhere (by a window from one opening to the next).
    void compartirNumerico(std::shared_ptr<bool> flag) { ascNumerico_ = std::move(flag); }

    // A click on a text column: true for ascending.
    bool texto() {
        ascLista_ = !ascLista_;
        return ascLista_;
    }
    // A click on a value column: true for ascending.
    bool numerico() {
        *ascNumerico_ = !*ascNumerico_;
        ascLista_ = *ascNumerico_;
        return ascLista_;
    }
    bool ascendente() const { return ascLista_; }

private:
    bool ascLista_ = false; // so the first text sort is ascending
    std::shared_ptr<bool> ascNumerico_;
};
