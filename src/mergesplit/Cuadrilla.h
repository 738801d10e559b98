#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

// Builds independent pieces of work side by side on worker threads while the
// calling thread keeps everything else: the progress, the stop, the error log
// and the hand-over of each finished piece. A worker only works and reports
// (its share done, its error).
class Cuadrilla {
public:
    struct Trabajo {
        // On a worker thread. Looks at comprobar() between batches.
        std::function<void()> obra;
        // On the calling thread once the work has ended, with its error if it
        // failed (null when it went well). Hands the piece over.
        std::function<void(std::exception_ptr)> entrega;
    };
    // Raised inside a worker told to stop.
    class Parada : public std::exception {
    public:
        const char* what() const noexcept override { return "parada"; }
    };

    explicit Cuadrilla(int hilos = hilosPorDefecto());
    ~Cuadrilla();
    Cuadrilla(const Cuadrilla&) = delete;
    Cuadrilla& operator=(const Cuadrilla&) = delete;

    // Runs the works, started in the order `inicio` gives (indexes into
    // `trabajos`; the longest first is quickest; empty: in their order), and
    // hands them over in their own order, each as soon as it and those before
    // it have ended. `vigilar` is called on this thread about fifty times a
    // second and before each hand-over. When `vigilar` or a hand-over raises,
    // the workers are told to stop and waited for, the works not handed over
    // are not, and the exception goes on up.
    void ejecutar(std::vector<Trabajo> trabajos, std::vector<std::size_t> inicio,
                  const std::function<void()>& vigilar);

    // For the works: true once they are to stop; comprobar() raises Parada then.
    bool parar() const { return parar_.load(std::memory_order_relaxed); }
    const std::atomic<bool>& senalParar() const { return parar_; }
    void comprobar() const;
    // The share of work `i` done, 0 to 1000: set by its worker, read by `vigilar`.
    void avance(std::size_t i, int pormil);
    int avance(std::size_t i) const;

    // Workers for the machine: a few, never more than the cores less one.
    static int hilosPorDefecto();

private:
    int hilos_;
    std::atomic<bool> parar_{false};
    std::unique_ptr<std::atomic<int>[]> avances_;
    std::size_t cuantos_ = 0;
};
