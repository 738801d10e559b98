/*
 * Keeps the raw percentage but wraps what the bar shows (250 on a maximum of 100 shows 50), then
 * signals.
 */
#include "core/clsProgressBar.h"

#include <QProgressBar>

void clsProgressBar::setPorcentaje(int valor) {
    if (valor == porcentaje_) return;
    porcentaje_ = valor;
    if (barra_) {
        const int maximo = barra_->maximum();
        if (maximo < valor && maximo != 0) valor %= maximo;
        if (valor >= barra_->minimum() && valor <= barra_->maximum()) barra_->setValue(valor);
    }
    emit CambiadoValor();
}
