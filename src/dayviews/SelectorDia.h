#pragma once

#include <QWidget>

class CalendarioMes;
class QLineEdit;
class QToolButton;

// The day chooser of the day views: previous and next day arrows round a
// locked date box, and a button (or a click in the box) that drops a month
// calendar down under the box with the holidays in red. The calendar holds
// the day shown.
class SelectorDia : public QWidget {
    Q_OBJECT
public:
    explicit SelectorDia(QWidget* ventana, QWidget* parent = nullptr);

    int dia() const { return dia_; }
    void ponerDia(int dia);
    // One day back (-1) or forward (+1).
    void moverDia(int paso);
    void alternarCalendario();
    void ocultarCalendario();
    CalendarioMes* calendario() const { return cal_; }
    QLineEdit* caja() const { return caja_; }
    // "dd-MMM-yyyy  (dddd)".
    static QString textoDia(int dia);

signals:
    void diaCambiado(int dia);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void elegir(int dia);
    void ColorearFest();
    int dia_ = 0;
    QLineEdit* caja_ = nullptr;
    QToolButton* boton_ = nullptr;
    CalendarioMes* cal_ = nullptr;
};
