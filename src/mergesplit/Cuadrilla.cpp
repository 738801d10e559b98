/*
 * Runs a batch of works on a few threads while the calling thread polls and hands the results over
 * in order. Workers draw positions from a shared counter and leave each outcome in its slot under
 * a mutex; the caller waits on the slot of the next work due. The stop flag and the progress
 * shares are members reset by ejecutar, so an object runs one batch at a time.
 */
#include "mergesplit/Cuadrilla.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <optional>
#include <mutex>
#include <thread>
#include <utility>

Cuadrilla::Cuadrilla(int hilos) : hilos_(std::max(1, hilos)) {}

Cuadrilla::~Cuadrilla() = default;

int Cuadrilla::hilosPorDefecto() {
    const int nucleos = int(std::thread::hardware_concurrency());
    // 4 cores give 3 and 16 give 6; an unknown count, reported as 0, gives 1.
    return std::clamp(nucleos - 1, 1, 6);
}

void Cuadrilla::comprobar() const {
    if (parar()) throw Parada();
}

void Cuadrilla::avance(std::size_t i, int pormil) {
    if (i < cuantos_) avances_[i].store(std::clamp(pormil, 0, 1000), std::memory_order_relaxed);
}

int Cuadrilla::avance(std::size_t i) const {
    return i < cuantos_ ? avances_[i].load(std::memory_order_relaxed) : 0;
}

void Cuadrilla::ejecutar(std::vector<Trabajo> trabajos, std::vector<std::size_t> inicio,
                         const std::function<void()>& vigilar) {
    const std::size_t n = trabajos.size();
    // A list of the right length is taken as it is and must name each work once: a work left out
    // would never fill its slot, and the hand-over loop would wait for ever.
    if (inicio.size() != n) {
        inicio.resize(n);
        for (std::size_t i = 0; i < n; ++i) inicio[i] = i;
    }
    parar_ = false;
    cuantos_ = n;
    avances_ = std::make_unique<std::atomic<int>[]>(n);
    for (std::size_t i = 0; i < n; ++i) avances_[i] = 0;

    std::mutex m;
    std::condition_variable aviso;
    // An empty optional means not ended; one holding a null pointer means ended well.
    std::vector<std::optional<std::exception_ptr>> acabados(n); // set once the work ended
    std::atomic<std::size_t> siguiente{0};
    std::vector<std::thread> hilos;
    // Whatever happens here, no worker outlives this call.
    struct Esperar {
        Cuadrilla& c;
        std::vector<std::thread>& hilos;
        // Declared after everything the workers use, so it is destroyed first and joins them while
        // that still exists.
        ~Esperar() {
            c.parar_ = true;
            for (std::thread& h : hilos)
                if (h.joinable()) h.join();
        }
    } esperar{*this, hilos};

    const std::size_t cuantosHilos = std::min<std::size_t>(std::size_t(hilos_), n);
    for (std::size_t h = 0; h < cuantosHilos; ++h) {
        hilos.emplace_back([&] {
            for (;;) {
                const std::size_t k = siguiente.fetch_add(1);
                if (k >= n) return;
                const std::size_t i = inicio[k];
                std::exception_ptr error;
                // Works drawn after a stop are not run, but still get an outcome.
                if (parar()) {
                    error = std::make_exception_ptr(Parada());
                } else {
                    try {
                        trabajos[i].obra();
                    } catch (...) {
                        error = std::current_exception();
                    }
                }
                {
                    const std::lock_guard<std::mutex> l(m);
                    acabados[i] = error;
                }
                aviso.notify_one();
            }
        });
    }

    std::size_t entregados = 0;
    if (vigilar) vigilar();
    while (entregados < n) {
        std::optional<std::exception_ptr> listo;
        {
            std::unique_lock<std::mutex> l(m);
            // Work 1 ending before work 0 doesn't satisfy the test; the timeout keeps vigilar
            // running meanwhile.
            aviso.wait_for(l, std::chrono::milliseconds(20), [&] { return acabados[entregados].has_value(); });
            listo = acabados[entregados];
        }
        if (vigilar) vigilar();
        if (!listo) continue;
        const std::size_t i = entregados++;
        avance(i, 1000);
        if (trabajos[i].entrega) trabajos[i].entrega(*listo);
    }
    if (vigilar) vigilar();
}
