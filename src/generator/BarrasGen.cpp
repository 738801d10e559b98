/*
 * Draws a column of names with a horizontal bar beside each. mostrar takes the names and the
 * figures together, paired by position, and asks for a new layout and a repaint. The size hints
 * and paintEvent both take the width of the name column from anchoNombres, so the space requested
 * and the space painted agree.
 */
#include "generator/BarrasGen.h"

#include <QPainter>
#include <QPaintEvent>

BarrasGen::BarrasGen(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void BarrasGen::mostrar(QStringList nombres, GraficoGen::Dibujo dibujo) {
    nombres_ = std::move(nombres);
    dibujo_ = std::move(dibujo);
    // Both size hints depend on the number and width of the names, so the layout has to ask for
    // them again.
    updateGeometry();
    update();
}

int BarrasGen::anchoNombres() const {
    int ancho = 0;
    for (const QString& n : nombres_) ancho = std::max(ancho, fontMetrics().horizontalAdvance(n));
    // Adds 6 pixels of margin: a 50 pixel name gives 56, a 90 pixel one is held at 87, and no
    // names at all give 21.
    return std::clamp(ancho + 6, AnchoNombresMin, AnchoNombresMax);
}

QSize BarrasGen::sizeHint() const { return {anchoNombres() + 430, AltoFila * (int(nombres_.size()) + 1)}; }
QSize BarrasGen::minimumSizeHint() const { return {anchoNombres() + 200, AltoFila * (int(nombres_.size()) + 1)}; }

void BarrasGen::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const int nombres = anchoNombres();
    // Pixels per step. With 100 steps, a width of 289 and names taking 87 leave 200, so a step is
    // 2 pixels. A widget too narrow for bars gives 0, not a negative width.
    const double paso = double(std::max(0, width() - nombres - 2)) / GraficoGen::Pasos;
    // Only rows near the exposed area are drawn. The empty band shifts row r to (r + 1) * 18,
    // hence the minus one.
    const int primera = std::max(0, e->rect().top() / AltoFila - 1);
    const int ultima = std::min(int(nombres_.size()), e->rect().bottom() / AltoFila + 1);
    for (int r = primera; r < ultima; ++r) {
        const int y = (r + 1) * AltoFila;
        const QRect celdaNombre(0, y, nombres - 3, AltoFila);
        // The same sum as in anchoNombres before its limit. A name that is too wide is aligned
        // left so that the clip cuts its end.
        const bool cortado = fontMetrics().horizontalAdvance(nombres_[r]) + 6 > AnchoNombresMax;
        p.setPen(Qt::black);
        p.setClipRect(celdaNombre);
        p.drawText(celdaNombre, Qt::AlignBottom | (cortado ? Qt::AlignLeft : Qt::AlignRight), nombres_[r]);
        p.setClipping(false);
        // A name without a figure is still drawn, just without a bar.
        if (!dibujo_.valido || std::size_t(r) >= dibujo_.pasos.size()) continue;
        const int pasos = dibujo_.pasos[std::size_t(r)];
        if (pasos <= 0) continue;
        const QRect barra(nombres, y + 1, int(std::lround(paso * pasos)), AltoFila - 2);
        p.fillRect(barra, QColor(0, 0, 0x99));
        const QString& rotulo = dibujo_.rotulos[std::size_t(r)];
        if (!rotulo.isEmpty()) {
            p.setPen(Qt::white);
            p.setClipRect(barra);
            p.drawText(barra, Qt::AlignCenter, rotulo);
            p.setClipping(false);
        }
    }
}
