#pragma once

#include "printing/IImprimible.h"

#include <functional>
#include <utility>

// What the schedule print dialog (frmImprimirHor) hands to a schedule grid.
struct EleccionHorario {
    int periodo = -1;            // the period option chosen (0, 1, 2), -1 none
    bool nombreCompleto = false; // employees by full name instead of nickname
    int margenY = 567;           // top margin of the page header, twips
    int leyenda = 2;             // shift-type legend: 0 none, 1 on the last page, 2 on pages of its own
};

// Undoes what a grid changed to be printed, when it goes out of scope: after
// the printout, after a failure, after an exception. Move-only.
class GuardaImpresion {
public:
    GuardaImpresion() = default;
    explicit GuardaImpresion(std::function<void()> restaurar) : restaurar_(std::move(restaurar)) {}
    GuardaImpresion(GuardaImpresion&& o) noexcept : restaurar_(std::exchange(o.restaurar_, {})) {}
    GuardaImpresion& operator=(GuardaImpresion&& o) noexcept {
        if (this != &o) {
            ejecutar();
            restaurar_ = std::exchange(o.restaurar_, {});
        }
        return *this;
    }
    GuardaImpresion(const GuardaImpresion&) = delete;
    GuardaImpresion& operator=(const GuardaImpresion&) = delete;
    ~GuardaImpresion() { ejecutar(); }

private:
    void ejecutar() noexcept {
        if (!restaurar_) return;
        auto f = std::exchange(restaurar_, {});
        try {
            f();
        } catch (...) {
        }
    }
    std::function<void()> restaurar_;
};

// A schedule grid (the monthly grid, the annual grid) printed through the
// schedule print dialog: the dialog asks it to get ready for the choices,
// runs the print dispatcher on it, and lets the guard put the grid back.
class IImprimibleHorario : public IImprimible {
public:
    bool soloHorizontal() const override { return true; }
    // Readies the printout for the choices (period, names, margin, legend).
    // The guard restores whatever the grid changed for it (what it shows, its
    // sort field), whatever happens before the guard goes out of scope.
    virtual GuardaImpresion prepararImpresion(const EleccionHorario& eleccion) = 0;
};
