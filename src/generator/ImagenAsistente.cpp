/*
 * Paints the wizard's picture in code, so no image file is loaded. Crear puts the pixmap from
 * dibujar in a label fixed to the same size; later shapes cover earlier ones, so the drawing order
 * matters.
 */
#include "generator/ImagenAsistente.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace ImagenAsistente {

namespace {

// At 96 dots per inch a pixel is 15 twips, which gives 90 by 100 pixels.
constexpr int Ancho = 1350 / 15;
constexpr int Alto = 1500 / 15;

QPixmap dibujar() {
    QPixmap p(Ancho, Alto);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The sheet, its binding and its title band.
    const QRectF hoja(6, 12, Ancho - 12, Alto - 22);
    g.setPen(QPen(QColor(60, 60, 90), 1.5));
    g.setBrush(Qt::white);
    g.drawRoundedRect(hoja, 4, 4);
    g.setBrush(QColor(190, 40, 40));
    g.drawRect(QRectF(hoja.left(), hoja.top(), hoja.width(), 14));
    g.setBrush(QColor(120, 120, 140));
    for (int i = 0; i < 4; ++i) g.drawRoundedRect(QRectF(16 + i * 18, 6, 5, 12), 2, 2);
    // The days: five weeks of seven, some filled with a shift's colour.
    const QColor turnos[] = {QColor(70, 110, 220), QColor(240, 170, 40), QColor(60, 160, 90)};
    const double x0 = hoja.left() + 5, y0 = hoja.top() + 19;
    // The grid fills what the margins and title band leave: (78 - 10) / 7 is about 9.7 wide and
    // (78 - 24) / 5 is 10.8 high.
    const double w = (hoja.width() - 10) / 7, h = (hoja.height() - 24) / 5;
    g.setPen(QPen(QColor(200, 200, 210), 1));
    for (int f = 0; f < 5; ++f)
        for (int c = 0; c < 7; ++c) {
            const int n = f * 7 + c;
            // Colours the first five columns up to day 22, so the fourth week has two filled days.
            // Adding f shifts the colours from row to row.
            g.setBrush(n < 23 && c < 5 ? turnos[(n + f) % 3] : QColor(245, 245, 250));
            g.drawRect(QRectF(x0 + c * w + 1, y0 + f * h + 1, w - 2, h - 2));
        }
    // The wand that fills them.
    g.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(Ancho - 34, Alto - 14), QPointF(Ancho - 10, Alto - 38));
    g.setPen(QPen(QColor(250, 210, 40), 2));
    g.drawLine(QPointF(Ancho - 10, Alto - 44), QPointF(Ancho - 10, Alto - 32));
    g.drawLine(QPointF(Ancho - 16, Alto - 38), QPointF(Ancho - 4, Alto - 38));
    return p;
}

} // namespace

QLabel* Crear(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("Image1"));
    l->setPixmap(dibujar());
    l->setFixedSize(Ancho, Alto);
    return l;
}

} // namespace ImagenAsistente
