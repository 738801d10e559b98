#pragma once

// Threads that keep every core busy while they live, for the runs that must
// give the same result on a busy machine as on an idle one.

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

class CargaCpu {
public:
    // One spinning thread per core (at least `minimo`).
    explicit CargaCpu(unsigned minimo = 4) {
        const unsigned hilos = std::max(minimo, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < hilos; ++i)
            hilos_.emplace_back([this] {
                volatile unsigned long x = 0;
                while (!parar_.load(std::memory_order_relaxed)) x = x + 1;
            });
    }
    ~CargaCpu() {
        parar_ = true;
        for (auto& h : hilos_) h.join();
    }
    CargaCpu(const CargaCpu&) = delete;
    CargaCpu& operator=(const CargaCpu&) = delete;

private:
    std::atomic<bool> parar_{false};
    std::vector<std::thread> hilos_;
};
