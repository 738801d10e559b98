#include "mergesplit/Cuadrilla.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Works that end in reverse order of their start are still handed over in
// their own order, each on the calling thread with its own error.
TEST(CuadrillaTest, HandsOverInOrderOnTheCallingThreadWithEachError) {
    const auto llamante = std::this_thread::get_id();
    std::atomic<int> terminadas{0};
    std::vector<int> entregadas;
    std::vector<bool> conError;
    std::vector<Cuadrilla::Trabajo> trabajos;
    for (int i = 0; i < 4; ++i) {
        Cuadrilla::Trabajo t;
        t.obra = [i, &terminadas] {
            // The first waits for all the others to end.
            while (i == 0 && terminadas < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++terminadas;
            if (i == 2) throw std::runtime_error("falla la obra 2");
        };
        t.entrega = [i, llamante, &entregadas, &conError](std::exception_ptr error) {
            EXPECT_EQ(std::this_thread::get_id(), llamante);
            entregadas.push_back(i);
            conError.push_back(error != nullptr);
        };
        trabajos.push_back(std::move(t));
    }
    Cuadrilla(4).ejecutar(std::move(trabajos), {}, {});
    EXPECT_EQ(entregadas, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(conError, (std::vector<bool>{false, false, true, false}));
}

// A stop raised by the calling thread (the planner's "Detener") waits for
// every worker, hands over nothing more and goes on up.
TEST(CuadrillaTest, AStopWaitsForEveryWorkerAndHandsOverNothingMore) {
    std::atomic<int> enMarcha{0};
    std::atomic<int> empezadas{0};
    int entregas = 0;
    Cuadrilla c(3);
    std::vector<Cuadrilla::Trabajo> trabajos;
    for (int i = 0; i < 6; ++i) {
        Cuadrilla::Trabajo t;
        t.obra = [&] {
            ++enMarcha;
            ++empezadas;
            struct Fin {
                std::atomic<int>& n;
                ~Fin() { --n; }
            } fin{enMarcha};
            for (;;) { // works until told to stop
                c.comprobar();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
        t.entrega = [&entregas](std::exception_ptr) { ++entregas; };
        trabajos.push_back(std::move(t));
    }
    int vistas = 0;
    EXPECT_THROW(c.ejecutar(std::move(trabajos), {5, 4, 3, 2, 1, 0},
                            [&] {
                                if (++vistas == 3) throw std::runtime_error("Detener");
                            }),
                 std::runtime_error);
    EXPECT_EQ(enMarcha, 0);
    EXPECT_LE(empezadas, 3);
    EXPECT_EQ(entregas, 0);
    EXPECT_TRUE(c.parar());
}

} // namespace
