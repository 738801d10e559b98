/*
 * Draws two-colour gradients and installs them as a widget's background. The public drawing
 * methods go through pintarFondo, which prepares a pixmap of the widget's size, lets Pintar or
 * PintarRecto draw on it and puts it into the palette as a brush. Because that pixmap is picked up
 * again by the next call, several partial drawings add up while the widget keeps its size.
 */
#include "core/Degradado.h"

#include "core/VariosHorario.h"
#include "core/clsErrores.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cmath>

namespace {

int redondearPar(double v) {
    // 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and 4.
    return int(std::nearbyint(v));
} // the default mode: half to even

QColor qcolor(int color) {
    return Varios::ColorAQColor(color);
}

} // namespace

int Degradado::colorReal(int color) {
    if (color < 0) {
        // A system colour has the top bit set, which makes the int negative; clearing that bit
        // leaves its index. 0x8000000F gives index 15. An index above 24 falls through and the
        // value is returned unchanged.
        const int indice = color & 0x7FFFFFFF;
        if (indice <= 24) return Varios::ColorSistema(indice);
    }
    return color;
}

void Degradado::setAngulo(double grados) {
    // Takes off whole turns, rounding down so that negative angles work too: 725 loses 720 and
    // gives 5, -90 loses -360 and gives 270.
    angulo_ = float(grados - std::floor(std::floor(grados / 360.0) * 360.0));
    // A tiny negative angle gives a double just under 360, which the conversion to float can round
    // up to 360.
    if (angulo_ >= 360.0f) angulo_ = 0.0f;
}

std::vector<int> Degradado::GetColors(int primero, int ultimo, int cuantos) {
    // Two entries at least keep first and last apart and the divisions below away from zero.
    cuantos = std::max(cuantos, 2);
    // Red is in the lowest byte, then green, then blue.
    const int r0 = primero & 0xFF, g0 = (primero & 0xFF00) >> 8, b0 = (primero & 0xFF0000) >> 16;
    const int r1 = ultimo & 0xFF, g1 = (ultimo & 0xFF00) >> 8, b1 = (ultimo & 0xFF0000) >> 16;
    // The step is the difference divided by the number of entries, and both ends are stored
    // exactly as given. Red from 0 to 100 in 4 entries gives 0, 25, 50 and 100.
    const float pr = float(double(r1 - r0) / cuantos);
    const float pg = float(double(g1 - g0) / cuantos);
    const float pb = float(double(b1 - b0) / cuantos);
    std::vector<int> tabla(static_cast<std::size_t>(cuantos));
    tabla.front() = primero;
    tabla.back() = ultimo;
    for (int i = 1; i < cuantos - 1; ++i) {
        const int r = redondearPar(double(i * pr) + r0);
        const int g = redondearPar(g0 + double(i * pg));
        const int b = redondearPar(b0 + double(i * pb));
        tabla[std::size_t(i)] = r + g * 256 + b * 65536;
    }
    return tabla;
}

void Degradado::Pintar(QPainter& p, const QRect& zona) const {
    const double rad = double(angulo_) * M_PI / 180.0;
    // Angle 0 runs from left to right and 90 from bottom to top.
    const double dx = std::cos(rad), dy = -std::sin(rad); // y grows downwards
    const QPointF centro = QRectF(zona).center();
    // Half the extent of the rectangle along the direction of the gradient.
    const double medio = (std::abs(dx) * zona.width() + std::abs(dy) * zona.height()) / 2.0;
    QLinearGradient g(centro - QPointF(dx, dy) * medio, centro + QPointF(dx, dy) * medio);
    g.setColorAt(0.0, qcolor(colorInicial_));
    g.setColorAt(1.0, qcolor(colorFinal_));
    p.fillRect(zona, g);
}

void Degradado::PintarRecto(QPainter& p, const QRect& zona, bool vertical) const {
    const int lineas = (vertical ? zona.height() : zona.width()) + 2;
    const std::vector<int> tabla = GetColors(colorInicial_, colorFinal_, lineas);
    p.save();
    // Keeps each one-pixel line on its own row or column instead of blending into its neighbours.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < lineas; ++i) {
        p.setPen(QPen(qcolor(tabla[std::size_t(i)]), 1));
        if (vertical) {
            const int y = zona.y() + i;
            // drawLine includes both end points, hence the -1.
            p.drawLine(zona.x(), y, zona.x() + zona.width() - 1, y);
        } else {
            const int x = zona.x() + i;
            p.drawLine(x, zona.y(), x, zona.y() + zona.height() - 1);
        }
    }
    p.restore();
}

template <typename F>
bool Degradado::pintarFondo(QObject* objetivo, const char* nombre, F pintar) const {
    ErrorScope pila(QStringLiteral("Degradado \\ ") + QString::fromLatin1(nombre));
    try {
        auto* w = qobject_cast<QWidget*>(objetivo);
        // Returns false for anything that is not a widget and for one too small to show a
        // gradient.
        if (!w || w->width() <= 1 || w->height() <= 1) return false;
        // The backdrop so far, so that painting a part keeps the rest.
        QPixmap fondo(w->size());
        const QBrush actual = w->palette().brush(w->backgroundRole());
        // After a resize the sizes differ, so the drawing starts again from the plain background
        // colour. A brush without a texture has an empty size and takes that path too.
        if (actual.texture().size() == w->size())
            fondo = actual.texture();
        else
            fondo.fill(w->palette().color(w->backgroundRole()));
        {
            // The block ends the painter, so the drawing is finished before the brush takes the
            // pixmap.
            QPainter p(&fondo);
            pintar(p, w->rect());
        }
        QPalette pal = w->palette();
        pal.setBrush(w->backgroundRole(), QBrush(fondo));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
        w->update();
        return true;
    } catch (...) {
        manejarYSeguir();
        return false;
    }
}

bool Degradado::DibujaObjeto(QObject* objetivo) const {
    return pintarFondo(objetivo, "DibujaObjeto",
                       [&](QPainter& p, const QRect& r) { Pintar(p, r); });
}

bool Degradado::DibujaXY(int x, int y, int ancho, int alto, QObject* objetivo) const {
    // x and y are relative to the widget, and the whole gradient is fitted into this part, not
    // into the full widget.
    return pintarFondo(objetivo, "DibujaXY",
                       [&](QPainter& p, const QRect&) { Pintar(p, QRect(x, y, ancho, alto)); });
}

bool Degradado::DibujaRectoXY(int x, int y, int ancho, int alto, QObject* objetivo,
                              bool vertical) const {
    return pintarFondo(objetivo, "DibujaRectoXY", [&](QPainter& p, const QRect&) {
        PintarRecto(p, QRect(x, y, ancho, alto), vertical);
    });
}
