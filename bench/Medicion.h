#pragma once

// What every benchmark program measures with: the median and the best of a
// few runs of one step, in milliseconds, and the line that reports them.
#include <QByteArray>
#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace Medicion {

// The first day of the company kvbench builds: 1 January 2020.
constexpr int kPrimerDia = 43831;

// A benchmark runs without a screen and prints each line as it comes.
inline void prepararSalida() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}

struct Medida {
    double mediana = 0;
    double mejor = 0;
};

// Runs f `veces` times; with `calentar`, once more before, unmeasured, so
// caches and the allocations of a first run are not counted.
inline Medida medir(const std::function<void()>& f, int veces = 5, bool calentar = true) {
    if (calentar) f();
    std::vector<double> ms;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front()};
}

// "  <what>   12.34 ms (mejor 11.00)", with the rows read when given.
inline void imprimir(const char* que, const Medida& m, long long filas = -1) {
    std::printf("  %-56s %9.2f ms (mejor %8.2f)", que, m.mediana, m.mejor);
    if (filas >= 0) std::printf("  %lld filas", filas);
    std::printf("\n");
}

} // namespace Medicion
