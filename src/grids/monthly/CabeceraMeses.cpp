/*
 * Draws month and year captions over the day columns of the grid. SituaMeses() takes the dates
 * from the model and the positions from the grid and stores both; paintEvent() only draws what was
 * stored.
 */
#include "grids/monthly/CabeceraMeses.h"

#include "grids/monthly/CabecerasHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/NavegacionPeriodo.h"
#include "grids/monthly/RejillaHorarios.h"
#include "platform/DiaNumero.h"

#include <QPainter>

CabeceraMeses::CabeceraMeses(RejillaHorarios* rejilla, QWidget* parent)
    : QWidget(parent), rejilla_(rejilla) {
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

QSize CabeceraMeses::sizeHint() const {
    return {100, fontMetrics().height() * 2 + 4};
}

// The grid and this widget must share a parent, because the offsets come from the difference of
// their x().
void CabeceraMeses::SituaMeses() {
    const Horario::Datos& d = rejilla_->modelo()->datos();
    const int primer = d.parametros.primerDia;
    // Left edge of the day area, in this widget's coordinates.
    const int e = rejilla_->x() - x() + rejilla_->frameWidth() + rejilla_->verticalHeader()->width();
    const QDate f = DiaNumero::aFecha(primer);
    mes1_ = Horario::mesCorto(primer);
    anyo_ = QString::number(f.year());
    x1_ = e;
    if (d.dosMeses) {
        const int pos = rejilla_->columnViewportPosition(d.colMes2);
        if (pos >= 0) {
            x2_ = e + pos;
            // addMonths() clamps the day, so 31 January gives the end of February, not a date in
            // March.
            mes2_ = Horario::mesCorto(DiaNumero::deFecha(f.addMonths(1)));
            const int derecha = rejilla_->x() - x() + rejilla_->width();
            // The second caption needs room from its column to the grid's right edge: at least
            // pixeles(200) plus a space, or it is left out.
            mostrarMes2_ = derecha >= x2_ + rejilla_->pixeles(200) + fontMetrics().horizontalAdvance(QLatin1Char(' '));
            anyo2_ = QString::number(f.year() + 1);
            // The year changes only after December, and its caption never stands without the
            // month's.
            mostrarAnyo2_ = f.month() == 12 && mostrarMes2_;
        }
    } else {
        mostrarMes2_ = mostrarAnyo2_ = false;
    }
    update();
}

void CabeceraMeses::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int h = height();
    const int linea = fontMetrics().height();
    p.setPen(Qt::black);
    p.drawText(QPoint(x1_ + 3, linea - 2), anyo_);
    p.drawText(QPoint(x1_ + 3, 2 * linea), mes1_);
    // Starts below the year's line of text, so it stands beside the month only.
    p.drawLine(x1_, linea, x1_, h);
    if (mostrarMes2_) {
        p.drawText(QPoint(x2_ + 3, 2 * linea), mes2_);
        p.drawLine(x2_, linea, x2_, h);
        if (mostrarAnyo2_) p.drawText(QPoint(x2_ + 3, linea - 2), anyo2_);
    }
}
