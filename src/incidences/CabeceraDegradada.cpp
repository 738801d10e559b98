/*
 * Paints the header strip with a gradient over its whole rectangle and supplies the matching
 * dialog background.
 */
#include "incidences/CabeceraDegradada.h"

#include "core/Degradado.h"

#include <QPainter>

namespace {
constexpr int AzulPalido = 229 | (236 << 8) | (242 << 16); // red in the low byte
constexpr int Blanco = 0xFFFFFF;
} // namespace

CabeceraDegradada::CabeceraDegradada(QWidget* parent) : QWidget(parent) {
    // The gradient covers the whole widget, so Qt need not clear the background before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CabeceraDegradada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Degradado d;
    d.setAngulo(180);
    d.setColorInicial(AzulPalido);
    d.setColorFinal(Blanco);
    d.Pintar(p, rect());
}

QColor ColorFondoIncidencias() {
    // The same three components as AzulPalido; change both together.
    return QColor(229, 236, 242);
}
