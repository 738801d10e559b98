#include "printing/MuestraZoom.h"

#include <QPainter>

namespace {

// The box's own scale.
constexpr double kUnidadesAncho = 9.6;
constexpr double kUnidadesAlto = 10.0;
// The page picture is drawn on a sheet of these units.
constexpr double kHojaAncho = 1000.0;
constexpr double kHojaAlto = 1200.0;

// The top of a printed page: a title and lines of text, near the corner so
// that even the largest zoom shows some of it.
void dibujarHoja(QPainter& g) {
    g.fillRect(QRectF(0, 0, kHojaAncho, kHojaAlto), Qt::white);
    QFont f = g.font();
    f.setPixelSize(16);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::black);
    g.drawText(QRectF(6, 4, 300, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Turnos"));
    const QColor texto(120, 120, 130);
    const double largos[] = {90, 70, 95, 60, 85, 75, 92, 50, 88, 66, 80, 94, 58, 72, 86, 64, 90, 55};
    double y = 32;
    for (double largo : largos) {
        g.fillRect(QRectF(6, y, largo * 3, 7), texto);
        y += 14;
    }
}

} // namespace

MuestraZoom::MuestraZoom(QWidget* padre) : QFrame(padre) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFixedSize(98, 102); // 96 x 100 inside the frame: the box's 9.6 by 10 units
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void MuestraZoom::setZoom(int zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    update();
}

QSizeF MuestraZoom::tamanoImagen() const {
    const QRect c = contentsRect();
    return {zoom_ * c.width() / kUnidadesAncho, 1.2 * zoom_ * c.height() / kUnidadesAlto};
}

void MuestraZoom::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    const QRect c = contentsRect();
    QPainter g(this);
    g.setClipRect(c);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF imagen = tamanoImagen();
    g.translate(c.topLeft());
    g.scale(imagen.width() / kHojaAncho, imagen.height() / kHojaAlto);
    dibujarHoja(g);
}
