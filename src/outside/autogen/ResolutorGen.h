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

// The whole schedule as one mixed-integer program (every hard rule, the
// goals' cost as its objective) handed to CBC's full search, with no start,
// for at most `segundos`. The benchmark measures the generator against it:
// run long, it gives the optimum (or a proven bound); run for a minute, it
// is what a generic model reaches. With `soloPuestos` the objective is the
// posts left empty alone (the first goal), and `coste` and `cota` count
// PuestoVacio for each.
struct SolucionCompletaGen {
    bool hallada = false;
    bool optima = false;
    double coste = 0; // of `horario`, by the objective
    double cota = 0;  // no schedule costs less
    long long nodos = 0;
    long long iteraciones = 0;
    HorarioGen horario;
};
SolucionCompletaGen ResolverCompleto(const DatosGen& datos, const PatronGen& patron, const MetasGen& metas,
                                     double segundos, bool soloPuestos);
