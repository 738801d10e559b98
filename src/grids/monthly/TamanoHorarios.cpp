#include "grids/monthly/TamanoHorarios.h"

namespace TamanoHorarios {

namespace {
int aPixeles(int twips) {
    return (twips + kTwipsPorPixel - 1) / kTwipsPorPixel;
}
} // namespace

QSize inicial(int anchoTwips, int altoTwips, QSize propio) {
    if (anchoTwips > 0 && altoTwips > 0) return {aPixeles(anchoTwips), aPixeles(altoTwips)};
    return propio;
}

std::optional<QSize> ajustado(QSize actual, Qt::WindowStates estado) {
    if (estado & Qt::WindowMinimized) return std::nullopt;
    const bool maximizada = estado & Qt::WindowMaximized;
    QSize s = actual;
    if (s.height() * kTwipsPorPixel < kAltoMinimo) {
        if (maximizada) return std::nullopt;
        s.setHeight(aPixeles(kAltoMinimo));
    }
    if (s.width() * kTwipsPorPixel < kAnchoMinimo && !maximizada) s.setWidth(aPixeles(kAnchoMinimo));
    if (s == actual) return std::nullopt;
    return s;
}

std::optional<QSize> aGuardar(QSize actual, Qt::WindowStates estado) {
    if (estado & (Qt::WindowMinimized | Qt::WindowMaximized)) return std::nullopt;
    return QSize(actual.width() * kTwipsPorPixel, actual.height() * kTwipsPorPixel);
}

int estadoGuardado(Qt::WindowStates estado) {
    if (estado & Qt::WindowMinimized) return 1;
    if (estado & Qt::WindowMaximized) return 2;
    return 0;
}

} // namespace TamanoHorarios
