#include "dayviews/EscalaHoras.h"

#include "dayviews/LienzoDia.h"

#include <QPainter>

EscalaHoras::EscalaHoras(const LienzoDia* lienzo, QWidget* parent) : QWidget(parent), lienzo_(lienzo) {
    setFixedHeight(16);
}

QList<int> EscalaHoras::horasVisibles(int anchoTwips) {
    if (anchoTwips < 5325) return {};
    if (anchoTwips < 6000) return {0, 24};
    if (anchoTwips < 7500) return {0, 12, 24};
    if (anchoTwips < 10000) return {0, 6, 12, 18, 24};
    return {0, 3, 6, 9, 12, 15, 18, 21, 24};
}

void EscalaHoras::ponerAnchoVentana(int anchoTwips) {
    ancho_ = anchoTwips;
    update();
}

void EscalaHoras::ponerOculta(bool oculta) {
    oculta_ = oculta;
    update();
}

void EscalaHoras::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int x0 = lienzo_->mapToGlobal(QPoint(lienzo_->izqMarco(), 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    const int w = lienzo_->anchoMarco();
    for (int h : horas()) {
        const int x = x0 + w * h / 24;
        const QString t = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        p.drawText(QRect(x - 12, 0, 24, height()), Qt::AlignCenter, t);
    }
}
