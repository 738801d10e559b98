#pragma once

#include <QWidget>

class CalendarioMes;
class Desplegable;
class QLineEdit;
class QToolButton;

// A date box of the employee card: the typed text, and a button that drops a
// month calendar under it with the holidays and weekly rest days in red. The
// calendar opens on the date of the box (or the month it showed last when
// the box holds no date); a day clicked, or Enter in the calendar, writes
// that date into the box, closes the calendar and gives the box the focus.
class CajaFecha : public QWidget {
    Q_OBJECT
public:
    explicit CajaFecha(QWidget* parent = nullptr);
    QLineEdit* caja() const { return caja_; }
    QToolButton* boton() const { return boton_; }
    CalendarioMes* calendario() const { return cal_; }
    QString text() const;
    void setText(const QString& texto);
    // Opens the calendar, or closes it when it is open.
    void alternarCalendario();
    // Paints the holidays of the month shown in red.
    void ColorearFest();

signals:
    // The button was pressed (the card marks itself changed).
    void botonPulsado();
    // A day was chosen in the calendar; the box already shows it.
    void fechaElegida(int dia);

private:
    void elegir(int dia);
    QLineEdit* caja_ = nullptr;
    QToolButton* boton_ = nullptr;
    CalendarioMes* cal_ = nullptr;
    Desplegable* desplegable_ = nullptr;
};
