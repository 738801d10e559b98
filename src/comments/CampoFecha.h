#pragma once

#include <QWidget>

class CalendarioMes;
class Desplegable;
class QLineEdit;
class QToolButton;

// A date box of a period: a locked text showing the date as "dd-MMM-yyyy"
// and a button that drops a month calendar (holidays in red) under it; a
// click on the box does what the button does. A day clicked, or Enter, takes
// the calendar's date and closes it.
class CampoFecha : public QWidget {
    Q_OBJECT
public:
    explicit CampoFecha(QWidget* parent = nullptr);
    int fecha() const { return fecha_; }
    void ponerFecha(int fecha);
    CalendarioMes* calendario() const { return cal_; }
    QString texto() const;
    // Opens or closes the calendar under the box.
    void alternarCalendario();
    // Keeps the calendar inside `marco`, a panel of the window, instead of
    // dropping it down over it: it opens there under the box (within the
    // panel's width), closing the other calendars the panel holds.
    void alojarCalendario(QWidget* marco);
    // Where the focus goes once a day is taken: the box (the default) or
    // the drop-down button, from which Space opens the calendar again.
    void focoEnBotonTrasElegir(bool enBoton) { focoEnBoton_ = enBoton; }

signals:
    void fechaCambiada(int fecha);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void colorearFestivos();
    void diaTomado(int fecha);
    int fecha_ = 0;
    bool focoEnBoton_ = false;
    QLineEdit* caja_ = nullptr;
    QToolButton* boton_ = nullptr;
    CalendarioMes* cal_ = nullptr;
    Desplegable* desplegable_ = nullptr;
    QWidget* marco_ = nullptr; // the panel the calendar opens in, if any
};
