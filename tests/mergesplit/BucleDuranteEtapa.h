#pragma once

#include "PulsarDetener.h"
#include "companyfiles/ManejoFicherosCopias.h"

#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

// A timer that ticks on the window's thread for the life of the object, and a
// planner who presses "Detener" from that timer once the work reaches the stop
// `etapa` of the file steps. The work waits there (up to five seconds) until
// the press was made, counting the ticks meanwhile: with the work on the
// window's thread nothing ticks and nothing is pressed.
class BucleDuranteEtapa {
public:
    explicit BucleDuranteEtapa(const QString& etapa) : planificador_(-1) {
        reloj_.setInterval(10);
        QObject::connect(&reloj_, &QTimer::timeout, [this] {
            ++ticks_;
            if (esperando_ && !pulsado_ && planificador_.pulsar()) pulsado_ = true;
        });
        reloj_.start();
        ManejoFicheros::ponerInterruptor([this, etapa](const QString& e) {
            if (e != etapa || visto_) return;
            visto_ = true;
            const int antes = ticks_;
            esperando_ = true;
            QElapsedTimer espera;
            espera.start();
            while (!pulsado_ && espera.elapsed() < 5000) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ticksEnEtapa = ticks_ - antes;
            esperaMs = int(espera.elapsed());
        });
    }
    ~BucleDuranteEtapa() { ManejoFicheros::ponerInterruptor({}); }
    BucleDuranteEtapa(const BucleDuranteEtapa&) = delete;
    BucleDuranteEtapa& operator=(const BucleDuranteEtapa&) = delete;

    int pulsaciones() const { return planificador_.pulsaciones; }
    std::atomic<int> ticksEnEtapa{-1}; // ticks while the work waited at the stop
    std::atomic<int> esperaMs{-1};     // how long it waited for the press

private:
    PulsarDetener planificador_;
    QTimer reloj_;
    std::atomic<int> ticks_{0};
    std::atomic<bool> esperando_{false}, pulsado_{false}, visto_{false};
};
