#pragma once

#include <QWidget>
#include <optional>

class CalendarioMes;
class Desplegable;
class QLineEdit;
class QToolButton;

// A date box of the employee card: the typed text, and a button that drops a
// month calendar under it with the holidays and weekly rest days in red. A
// date is shown in the medium form ("15-mar-17"); since its year has two
// digits, the box remembers the date it was given, and while it shows that
// text unchanged, text() reads as that date (a birth in 1925 stays 1925). The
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
    // The text to read the box's date from: the date given, in full, while the
    // box still shows it; otherwise what was typed.
    QString text() const;
    // Shows a date in the medium form (empty for no date).
    void setFecha(std::optional<int> dia);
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
    std::optional<int> dia_; // the date last given, shown as its medium text
};
