#pragma once

#include "outside/autogen/ComprobadorTurnos.h"
#include "outside/autogen/DatosGen.h"
#include "outside/autogen/GeneradorTurnos.h"

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

// One run of the generator on its own thread, over its own copy of the data:
// the fast construction, then the solver until its work budget runs out (or
// the time cap, reported, or a cancel);
// the schedule it gives has passed the independent check of the hard rules.
// The destructor cancels the run and waits for its thread.
class EjecucionGen {
public:
    EjecucionGen(DatosGen datos, EntradaComprobador entrada, std::function<void(int)> avance,
                 std::function<void()> fin);
    ~EjecucionGen();
    EjecucionGen(const EjecucionGen&) = delete;
    EjecucionGen& operator=(const EjecucionGen&) = delete;

    void cancelar() { cancelado_ = true; }
    bool enCurso() const { return !terminado_.load(); }
    int porcentaje() const { return porcentaje_.load(); }
    // Waits for the end; gives the schedule (and the run's figures) or
    // raises the run's error.
    ResultadoGen esperar(InformeGen& informe);

private:
    void trabajar();
    void avanzar(int porcentaje);

    DatosGen datos_;
    EntradaComprobador entrada_;
    std::function<void(int)> avance_;
    std::function<void()> fin_;
    std::atomic<bool> cancelado_{false};
    std::atomic<bool> terminado_{false};
    std::atomic<int> porcentaje_{0};
    ResultadoGen resultado_;
    InformeGen informe_;
    std::exception_ptr error_;
    std::thread hilo_;
};
