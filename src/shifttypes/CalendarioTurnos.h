#pragma once

#include <QCalendarWidget>

// The month calendar of the shift-type dialogs: a month view that paints the
// holidays of the month shown in red (weekly rest days included) and reports
// a double click on a day. One small wrapper, so that the program's own month
// calendar control can take its place.
class CalendarioTurnos : public QCalendarWidget {
    Q_OBJECT
public:
    explicit CalendarioTurnos(QWidget* parent = nullptr);
    // The selected day as a day number, and back.
    int dia() const;
    void ponerDia(int dia);
    // Paints the holidays of the month shown.
    void ColorearFest();
    // Marks days (day numbers) in bold, e.g. the days of one shift type.
    void marcarDias(const QList<int>& dias);

signals:
    void DblClick();
};
