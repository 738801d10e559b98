/*
 * Draws the 24-hour bar and turns mouse events into the model's drawing steps. Positions become
 * minutes through minutoDeX, the model decides what a press, drag or release does, and signals
 * tell the window what happened. The ranges live in the model; the widget itself keeps only the
 * minute under the pointer, -1 when there is none, and the double-click mark.
 */
#include "shifttypes/BarraIntroducir.h"

#include "shifttypes/DisenyoIntroducir.h"
#include "shifttypes/ModeloIntroducir.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

BarraIntroducir::BarraIntroducir(ModeloIntroducir& modelo, QWidget* parent)
    : QWidget(parent), modelo_(modelo) {
    // Without tracking, Qt reports moves only while a button is held, and the time box would not
    // follow a free pointer.
    setMouseTracking(true);
    setObjectName(QStringLiteral("Shape1"));
    setGeometry(DisenyoIntroducir::AreaBarra());
}

// The window's places, on this widget.
QRectF BarraIntroducir::zona() const {
    return DisenyoIntroducir::Barra().translated(-pos());
}

// The 1440 minutes of a day span the whole bar: with a width of 720 pixels, 06:00 is minute 360
// and lies 180 pixels from the left edge.
double BarraIntroducir::xDeMinuto(int minuto) const {
    const QRectF z = zona();
    return z.left() + z.width() * minuto / 1440.0;
}

// Inverse of xDeMinuto, rounded to the nearest minute. The result is not limited, so positions
// beyond the bar give values below 0 or above 1440 that callers must handle.
int BarraIntroducir::minutoDeX(double x) const {
    const QRectF z = zona();
    return int(std::lround((x - z.left()) * 1440.0 / z.width()));
}

void BarraIntroducir::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF z = zona();
    const QColor relleno = palette().color(QPalette::Highlight);
    auto rango = [&](int ini, int fin, const QColor& c) {
        p.fillRect(QRectF(xDeMinuto(ini), z.top(), xDeMinuto(fin) - xDeMinuto(ini), z.height()), c);
    };
    if (modelo_.barraSiguiente()) {
        if (modelo_.continuacion()) rango(modelo_.continuacion()->inicio, modelo_.continuacion()->fin, relleno);
    } else {
        // A range that runs past midnight is cut at the right edge: 1320 to 1800 is painted as
        // 1320 to 1440.
        for (const auto& r : modelo_.rangos()) rango(r.inicio, std::min(r.fin, 1440), relleno);
    }
    if (auto d = modelo_.enDibujo()) rango(d->first, d->second, relleno.lighter(130));
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawRect(z);
    if (puntero_ >= 0) {
        const QString t = modelo_.textoHora(puntero_);
        const QRectF caja = DisenyoIntroducir::CajaPuntero(30 + puntero_).translated(-pos());
        p.fillRect(caja, QColor(255, 255, 192));
        p.drawRect(caja);
        p.drawText(caja, Qt::AlignCenter, t);
    }
}

void BarraIntroducir::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        emit menuContextual(e->globalPosition().toPoint());
        return;
    }
    if (e->button() != Qt::LeftButton || !habilitada) return;
    const QRectF z = zona();
    if (!z.contains(e->position())) return;
    int m = minutoDeX(e->position().x());
    // The continuation starts at 00:00: a press on the first few pixels of
    // the next day's bar counts as its start, however narrow the bar is.
    if (modelo_.barraSiguiente() && e->position().x() - z.left() <= 6) m = 1;
    // Only minutes 1 to 1439 may start a press, which is why the case above sets 1 and not 0.
    if (m <= 0 || m >= 1440) return;
    const auto r = modelo_.pulsar(m);
    if (r == ModeloIntroducir::Pulsacion::AvisoSiguiente) emit avisoSiguiente();
    if (r == ModeloIntroducir::Pulsacion::Borrado) emit cambiado();
    update();
}

void BarraIntroducir::mouseMoveEvent(QMouseEvent* e) {
    const QRectF banda = DisenyoIntroducir::BandaPuntero().translated(-pos());
    if (!habilitada || !banda.contains(e->position())) {
        puntero_ = -1;
        update();
        return;
    }
    const int m = std::clamp(minutoDeX(e->position().x()), 0, 1440);
    puntero_ = m;
    if ((e->buttons() & Qt::LeftButton) && !dobleClic_) {
        const size_t antes = modelo_.rangos().size();
        modelo_.mover(m);
        // Here cambiado is sent only when the number of ranges changes; any other drag step is
        // reported by movido alone.
        if (modelo_.rangos().size() != antes) emit cambiado();
    }
    emit movido();
    update();
}

void BarraIntroducir::mouseReleaseEvent(QMouseEvent* e) {
    if (dobleClic_) {
        dobleClic_ = false;
        return;
    }
    if (e->button() != Qt::LeftButton || !habilitada) return;
    // The upper limit is 1440, so a drag can end at 24:00 even with the pointer beyond the right
    // edge.
    modelo_.soltar(std::clamp(minutoDeX(e->position().x()), 1, 1440));
    emit cambiado();
    update();
}

// Qt delivers the second press of a double click as this event, followed by a release. The mark
// keeps that release, and any move before it, away from the model.
void BarraIntroducir::mouseDoubleClickEvent(QMouseEvent*) { dobleClic_ = true; }

void BarraIntroducir::leaveEvent(QEvent*) {
    puntero_ = -1;
    update();
}
