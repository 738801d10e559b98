#pragma once

#include "outside/autogen/CosteGen.h"
#include "outside/autogen/DatosGen.h"
#include "outside/autogen/PatronGen.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

// What a solver may ask of the run that drives it.
class ControlGen {
public:
    using Reloj = std::chrono::steady_clock;

    ControlGen(const std::atomic<bool>& cancelado, Reloj::time_point limite, std::function<void(int)> avance)
        : cancelado_(cancelado), limite_(limite), avance_(std::move(avance)) {}

    bool cancelado() const { return cancelado_.load(); }
    bool tiempoAgotado() const { return Reloj::now() >= limite_; }
    bool seguir() const { return !cancelado() && !tiempoAgotado(); }
    double segundosRestantes() const {
        return std::chrono::duration<double>(limite_ - Reloj::now()).count();
    }
    // Progress of the solver's part, 0-100.
    void avance(int porcentaje) const {
        if (avance_) avance_(porcentaje);
    }

private:
    const std::atomic<bool>& cancelado_;
    Reloj::time_point limite_;
    std::function<void(int)> avance_;
};

// The work a solver did, in counts that do not depend on the machine.
struct TrabajoGen {
    int rondas = 0;
    long long nodos = 0;       // branch-and-bound nodes
    long long iteraciones = 0; // simplex iterations
};

// A solver that improves a complete schedule. It must keep every hard rule
// of `datos` (a schedule it returns is checked again all the same) and stop
// soon after `control.seguir()` turns false.
class ResolutorGen {
public:
    virtual ~ResolutorGen() = default;
    virtual QString nombre() const = 0;
    // Improves `horario` (whose cost is `coste`) in place; returns the number
    // of improvements found and adds the work done to `trabajo`.
    virtual int mejorar(const DatosGen& datos, const PatronGen& patron, const MetasGen& metas, HorarioGen& horario,
                        double& coste, const ControlGen& control, TrabajoGen& trabajo) = 0;
};

// The solver the generator uses.
std::unique_ptr<ResolutorGen> CrearResolutor();
