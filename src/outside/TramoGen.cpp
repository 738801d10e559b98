/*
 * Formats the ends of a range as clock times, wrapping minutes into one day.
 */
#include "outside/TramoGen.h"

namespace {
constexpr int MinutosDiaTramo = 1440;

QString reloj(int minutos) {
    return QStringLiteral("%1:%2")
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

QString TramoGen::HoraInicio() const {
    // The second modulo handles negative minutes: -60 becomes 1380, "23:00".
    return reloj(((inicio_ % MinutosDiaTramo) + MinutosDiaTramo) % MinutosDiaTramo);
}

QString TramoGen::HoraFin() const {
    if (fin_ == MinutosDiaTramo) return QStringLiteral("24:00");
    return reloj(((fin_ % MinutosDiaTramo) + MinutosDiaTramo) % MinutosDiaTramo);
}
