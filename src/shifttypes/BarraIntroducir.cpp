#include "shifttypes/BarraIntroducir.h"

#include "shifttypes/ModeloIntroducir.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kMargen = 12;
constexpr double kAltoBarra = 22;
} // namespace

BarraIntroducir::BarraIntroducir(ModeloIntroducir& modelo, QWidget* parent)
    : QWidget(parent), modelo_(modelo) {
    setMouseTracking(true);
    setMinimumSize(400, 64);
    setObjectName(QStringLiteral("Shape1"));
}

QRectF BarraIntroducir::zona() const {
    return QRectF(kMargen, 6, width() - 2 * kMargen, kAltoBarra);
}

double BarraIntroducir::xDeMinuto(int minuto) const {
    const QRectF z = zona();
    return z.left() + z.width() * minuto / 1440.0;
}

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
    p.fillRect(z, palette().color(QPalette::Base));
    if (modelo_.barraSiguiente()) {
        if (modelo_.continuacion()) rango(modelo_.continuacion()->inicio, modelo_.continuacion()->fin, relleno);
    } else {
        for (const auto& r : modelo_.rangos()) rango(r.inicio, std::min(r.fin, 1440), relleno);
    }
    if (auto d = modelo_.enDibujo()) rango(d->first, d->second, relleno.lighter(130));
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawRect(z);
    // Hour marks.
    for (int h = 0; h <= 24; ++h) {
        const double x = xDeMinuto(h * 60);
        p.drawLine(QPointF(x, z.bottom()), QPointF(x, z.bottom() + (h % 6 == 0 ? 6 : 3)));
        if (h % 6 == 0) {
            const QString t = QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'));
            const double w = fontMetrics().horizontalAdvance(t);
            p.drawText(QPointF(std::clamp(x - w / 2, 0.0, width() - w), z.bottom() + 20), t);
        }
    }
    if (puntero_ >= 0) {
        const QString t = modelo_.textoHora(puntero_);
        // The time under the pointer: a box of 495 by 255 twips, an hour of
        // the bar right of the pointer in the day's first part and 190
        // minutes left of it after, just under the bar.
        constexpr double kAncho = 495 / 15.0, kAlto = 255 / 15.0;
        const double x = xDeMinuto(puntero_ < 770 ? puntero_ + 60 : puntero_ - 190);
        const QRectF caja(std::clamp(x, 0.0, width() - kAncho - 1), z.bottom() + 7, kAncho, kAlto);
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
    if (m <= 0 || m >= 1440) return;
    const auto r = modelo_.pulsar(m);
    if (r == ModeloIntroducir::Pulsacion::AvisoSiguiente) emit avisoSiguiente();
    if (r == ModeloIntroducir::Pulsacion::Borrado) emit cambiado();
    update();
}

void BarraIntroducir::mouseMoveEvent(QMouseEvent* e) {
    const QRectF z = zona().adjusted(0, -20, 4, 20);
    if (!habilitada || !z.contains(e->position())) {
        puntero_ = -1;
        update();
        return;
    }
    const int m = std::clamp(minutoDeX(e->position().x()), 0, 1440);
    puntero_ = m;
    if ((e->buttons() & Qt::LeftButton) && !dobleClic_) {
        const size_t antes = modelo_.rangos().size();
        modelo_.mover(m);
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
    modelo_.soltar(std::clamp(minutoDeX(e->position().x()), 1, 1440));
    emit cambiado();
    update();
}

void BarraIntroducir::mouseDoubleClickEvent(QMouseEvent*) { dobleClic_ = true; }

void BarraIntroducir::leaveEvent(QEvent*) {
    puntero_ = -1;
    update();
}
