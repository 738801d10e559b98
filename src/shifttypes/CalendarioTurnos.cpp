/*
 * Wraps the month view so that days are exchanged as day numbers and the colours of the days come
 * from the holiday test. Each page change runs ColorearFest, which gives every day of the month
 * shown a fresh format. marcarDias then adds its marks on top of those formats. The order matters:
 * marks set before a page change back to their month, or before ponerDia on it, are wiped by the
 * repaint.
 */
#include "shifttypes/CalendarioTurnos.h"

#include "core/FechasFestivos.h"
#include "core/clsErrores.h"
#include "platform/DiaNumero.h"

#include <QAbstractItemView>
#include <QLocale>
#include <QTextCharFormat>

CalendarioTurnos::CalendarioTurnos(QWidget* parent) : QCalendarWidget(parent) {
    setObjectName(QStringLiteral("CalendarioMes1"));
    setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setFirstDayOfWeek(Qt::Monday);
    // Weekends are painted only where the options make them rest days.
    QTextCharFormat normal;
    // An empty format replaces the red that QCalendarWidget gives weekends by default.
    setWeekdayTextFormat(Qt::Saturday, normal);
    setWeekdayTextFormat(Qt::Sunday, normal);
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { ColorearFest(); });
    connect(this, &QCalendarWidget::activated, this, [this] { emit DblClick(); });
    ColorearFest();
}

int CalendarioTurnos::dia() const { return DiaNumero::deFecha(selectedDate()); }

void CalendarioTurnos::ponerDia(int dia) {
    const QDate f = DiaNumero::aFecha(dia);
    setCurrentPage(f.year(), f.month());
    setSelectedDate(f);
    ColorearFest();
}

void CalendarioTurnos::ColorearFest() {
    ErrorScope ambito("frmDatosTurno \\ ColorearFest");
    try {
        const QDate primero(yearShown(), monthShown(), 1);
        QTextCharFormat rojo;
        rojo.setForeground(QColor(255, 0, 0));
        for (int i = 0; i < primero.daysInMonth(); ++i) {
            const QDate d = primero.addDays(i);
            // Days that are not holidays get an empty format, which also removes any bold and
            // background left by marcarDias.
            setDateTextFormat(d, Fechas::EsFestivo(DiaNumero::deFecha(d)) ? rojo : QTextCharFormat());
        }
    } catch (...) {
        manejarYSeguir();
    }
}

void CalendarioTurnos::marcarDias(const QList<int>& dias) {
    for (int d : dias) {
        const QDate f = DiaNumero::aFecha(d);
        // Starting from the format already there keeps a holiday's red text under the bold mark.
        QTextCharFormat fmt = dateTextFormat(f);
        fmt.setFontWeight(QFont::Bold);
        fmt.setBackground(QColor(255, 255, 192));
        setDateTextFormat(f, fmt);
    }
}
