/*
 * Gives typing the full signed 16-bit range while stepBy and stepEnabled hold the arrows between 1
 * and maximoFlechas_.
 */
#include "generator/CajaOffset.h"

#include <algorithm>
#include <limits>

CajaOffset::CajaOffset(QWidget* parent) : QSpinBox(parent) {
    setRange(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
}

void CajaOffset::setMaximoFlechas(int maximo) {
    // Never below 1, as the clamp in stepBy needs its limits in order.
    maximoFlechas_ = std::max(1, maximo);
}

void CajaOffset::stepBy(int pasos) {
    // With 40 typed and a limit of 5, one step down lands on 5, not 39.
    const int v = std::clamp(value() + pasos, 1, maximoFlechas_);
    if (v != value()) setValue(v);
}

QAbstractSpinBox::StepEnabled CajaOffset::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    StepEnabled r = StepNone;
    if (value() > 1) r |= StepDownEnabled;
    if (value() < maximoFlechas_) r |= StepUpEnabled;
    return r;
}
