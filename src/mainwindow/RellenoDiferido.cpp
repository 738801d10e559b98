#include "mainwindow/RellenoDiferido.h"

#include "companyfiles/RevisionDano.h"
#include "core/clsErrores.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace {
// How often a fill that waits for the company looks again.
constexpr int ReintentoMs = 100;
} // namespace

RellenoDiferido::RellenoDiferido(QObject* dueno, int esperaMs, std::function<void()> rellenar)
    : QObject(dueno), timer_(new QTimer(this)), espera_(esperaMs), rellenar_(std::move(rellenar)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &RellenoDiferido::vencer);
}

void RellenoDiferido::unaVez(QObject* dueno, std::function<void()> rellenar) {
    auto* r = new RellenoDiferido(dueno ? dueno : QCoreApplication::instance(), 0, std::move(rellenar));
    r->unaVez_ = true;
    r->programar();
}

void RellenoDiferido::programar() {
    programarEn(espera_);
}

void RellenoDiferido::programarEn(int esperaMs) {
    timer_->start(esperaMs);
}

void RellenoDiferido::anular() {
    timer_->stop();
}

bool RellenoDiferido::pendiente() const {
    return timer_->isActive();
}

void RellenoDiferido::vencer() {
    if (!BaseDatos::LecturaPosible()) {
        timer_->start(std::max(espera_, ReintentoMs));
        return;
    }
    ErrorScope pila("RellenoDiferido \\ vencer");
    try {
        rellenar_();
    } catch (...) {
        glbErrores.ManejoError();
    }
    if (unaVez_) deleteLater();
}
