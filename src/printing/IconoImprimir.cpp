#include "printing/IconoImprimir.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A printer on a 16-unit square: the sheet waiting on top, the body with its
// light, and the printed sheet coming out in front.
QPixmap impresora(int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(lado / 16.0, lado / 16.0);
    const QColor trazo(60, 60, 70);
    g.setPen(QPen(trazo, 0.8));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(4, 1, 8, 5));
    g.setBrush(QColor(150, 160, 175));
    g.drawRoundedRect(QRectF(1, 5.5, 14, 6.5), 1.2, 1.2);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(90, 200, 90));
    g.drawEllipse(QRectF(12, 7, 1.5, 1.5));
    g.setPen(QPen(trazo, 0.8));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(4, 9.5, 8, 5.5));
    g.setPen(QPen(QColor(120, 120, 130), 0.6));
    g.drawLine(QPointF(5.5, 11.5), QPointF(10.5, 11.5));
    g.drawLine(QPointF(5.5, 13), QPointF(9, 13));
    return p;
}

} // namespace

QIcon IconoImprimir() {
    QIcon icono;
    for (int lado : {16, 24, 32, 48}) icono.addPixmap(impresora(lado));
    return icono;
}
