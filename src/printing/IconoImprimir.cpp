#include "printing/IconoImprimir.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A printer seen from the front: a sheet going in at the top, the body, and a
// printed sheet coming out.
QPixmap impresora(int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(lado / 32.0, lado / 32.0);
    const QPen borde(QColor(60, 60, 60), 1.2);
    g.setPen(borde);
    g.setBrush(Qt::white);
    g.drawRect(QRectF(9.5, 3.5, 13, 10));
    g.setBrush(QColor(150, 150, 150));
    g.drawRoundedRect(QRectF(3.5, 11.5, 25, 11), 2, 2);
    g.setBrush(QColor(110, 200, 90));
    g.setPen(Qt::NoPen);
    g.drawEllipse(QPointF(24.5, 15.5), 1.3, 1.3);
    g.setPen(borde);
    g.setBrush(Qt::white);
    g.drawRect(QRectF(8.5, 18.5, 15, 10));
    g.setPen(QPen(QColor(90, 90, 90), 1));
    for (const double y : {22.0, 25.0}) g.drawLine(QPointF(11, y), QPointF(21, y));
    return p;
}

} // namespace

QIcon IconoImprimir() {
    const QIcon tema = QIcon::fromTheme(QStringLiteral("document-print"));
    if (!tema.isNull()) return tema;
    QIcon icono;
    for (const int lado : {16, 24, 32}) icono.addPixmap(impresora(lado));
    return icono;
}
