#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class CalendarioMes;
class Desplegable;
class QLineEdit;
class QToolButton;

// The pair of date fields ("Desde", "Hasta") with which the statistics
// windows choose a period: each a read-only box whose button, or a click on
// the box, drops a month calendar under it with the holidays and weekly rest
// days in red. A day picked writes the box, closes the calendar and raises
// fechaElegida. Days are day numbers. Esc in an open calendar closes only the
// calendar (see EscCierra).
class SelectorPeriodo : public QWidget {
    Q_OBJECT
public:
    explicit SelectorPeriodo(QWidget* parent = nullptr);

    // The text of a box: "dd-MMM-yyyy" with the month's abbreviated name.
    static QString textoFecha(int dia);

    int desde() const { return desde_; }
    int hasta() const { return hasta_; }
    // Writes both boxes without raising fechaElegida.
    void ponerPeriodo(int desde, int hasta);
    void ponerFecha(bool inicio, int dia);
    // 0 valid; 1 a box holds no date; 2 the last day is before the first.
    int Validado() const;
    void ocultarCalendarios();
    // Opens the calendar of one box, as its button does.
    void abrirCalendario(bool inicio);
    CalendarioMes* calendario(bool inicio) const { return inicio ? calDesde_ : calHasta_; }
    // Picks a day in a box as a click in its calendar does.
    void elegir(bool inicio, int dia);
    // With the band on, the pointer moving over the bare surface of the
    // window that holds the selector closes an open calendar when it is
    // above the boxes or more than 90 twips below the calendar; within that
    // band the calendar stays. A click on that bare surface closes the
    // calendars and clears the main window's status bar.
    void ponerBanda(bool conBanda);
    // The pointer coming over a control of the window closes the calendars.
    void ocultarAlPasar(QWidget* control);

signals:
    void fechaElegida(bool inicio);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void colorearFest(CalendarioMes* cal);
    void mostrar(bool inicio);
    // The band rule for a pointer at a global position.
    void moverFuera(CalendarioMes* cal, const QPoint& global);
    QList<QPointer<QWidget>> ocultadores_;
    QLineEdit* textDesde_ = nullptr;
    QLineEdit* textHasta_ = nullptr;
    QToolButton* cmdDesde_ = nullptr;
    QToolButton* cmdHasta_ = nullptr;
    CalendarioMes* calDesde_ = nullptr;
    CalendarioMes* calHasta_ = nullptr;
    Desplegable* desplegableDesde_ = nullptr;
    Desplegable* desplegableHasta_ = nullptr;
    int desde_ = 0;
    int hasta_ = 0;
    bool banda_ = false;
};
