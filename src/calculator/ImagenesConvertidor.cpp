#include "calculator/ImagenesConvertidor.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace abx::ImagenesConvertidor {

namespace {

// The unit sign that stands for each built-in category, in tab order.
const char* const kSignos[] = {"t",  "m",   "m²", "m³", "v",  "a",  "°",  "rpm", "kg", "N",  "J",  "W",  "Pa",
                               "lx", "d",   "°C", "H",  "mol", "C", "V",  "R",  "F",   "12", "B",  "Bq"};
constexpr int kFijas = int(sizeof kSignos / sizeof *kSignos);

// A rounded tile in the category's own hue with its sign: bright when the
// tab is selected, pale when it is not.
QPixmap dibuja(int categoria, bool seleccionada) {
    QPixmap p(kTamano);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    const bool usuario = categoria > kFijas;
    const int tono = usuario ? 0 : (categoria - 1) * 360 / kFijas;
    const QColor fondo = usuario ? (seleccionada ? QColor(90, 90, 90) : QColor(215, 215, 215))
                                 : QColor::fromHsv(tono, seleccionada ? 170 : 55, seleccionada ? 190 : 240);
    const QColor borde = usuario ? QColor(60, 60, 60) : QColor::fromHsv(tono, 200, seleccionada ? 110 : 170);
    const QColor tinta = seleccionada ? QColor(Qt::white) : QColor(70, 70, 70);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(kTamano)).adjusted(0.5, 0.5, -0.5, -0.5);
    pintor.setPen(QPen(borde, seleccionada ? 1.5 : 1));
    pintor.setBrush(fondo);
    pintor.drawRoundedRect(r, 4, 4);
    if (usuario) {
        // A star: the category made by hand.
        QPainterPath estrella;
        const QPointF c = r.center();
        for (int i = 0; i < 10; ++i) {
            const double radio = (i % 2 == 0) ? 7.0 : 3.0;
            const double a = M_PI / 2 + i * M_PI / 5;
            const QPointF q(c.x() + radio * std::cos(a), c.y() - radio * std::sin(a));
            if (i == 0) estrella.moveTo(q);
            else estrella.lineTo(q);
        }
        estrella.closeSubpath();
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(seleccionada ? QColor(255, 215, 0) : QColor(140, 140, 140));
        pintor.drawPath(estrella);
        return p;
    }
    const QString signo = QString::fromUtf8(kSignos[categoria - 1]);
    QFont f;
    f.setBold(true);
    f.setPixelSize(11);
    // A long sign gets a smaller letter, so it stays inside the tile.
    while (f.pixelSize() > 6 && QFontMetricsF(f).horizontalAdvance(signo) > r.width() - 3) f.setPixelSize(f.pixelSize() - 1);
    pintor.setFont(f);
    pintor.setPen(tinta);
    pintor.drawText(r, Qt::AlignCenter, signo);
    return p;
}

} // namespace

QIcon Imagen(int numero) {
    if (numero < 1 || numero > 2 * kFijas + 2) return {};
    static QHash<int, QIcon> hechas;
    auto it = hechas.find(numero);
    if (it == hechas.end()) it = hechas.insert(numero, QIcon(dibuja((numero + 1) / 2, numero % 2 == 0)));
    return *it;
}

int NumeroDe(int posicion, bool seleccionada) {
    const int impar = posicion >= 1 && posicion <= kFijas ? 2 * posicion - 1 : kUsuario;
    return seleccionada ? impar + 1 : impar;
}

} // namespace abx::ImagenesConvertidor
