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

void EscalaHoras::ponerConMinutos(bool si) {
    conMinutos_ = si;
    update();
}

QStringList EscalaHoras::textos() const {
    QStringList r;
    for (int h : horas())
        r << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) + (conMinutos_ ? QStringLiteral(":00") : QString());
    return r;
}

void EscalaHoras::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int x0 = lienzo_->mapToGlobal(QPoint(lienzo_->izqMarco(), 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    const int w = lienzo_->anchoMarco();
    const QList<int> hs = horas();
    const QStringList ts = textos();
    for (int i = 0; i < hs.size(); ++i) {
        const int x = x0 + w * hs[i] / 24;
        const int ancho = fontMetrics().horizontalAdvance(ts[i]) + 4;
        p.drawText(QRect(x - ancho / 2, 0, ancho, height()), Qt::AlignCenter, ts[i]);
    }
}
