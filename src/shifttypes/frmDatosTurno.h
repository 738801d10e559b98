#pragma once

#include <QDialog>

class CalendarioTurnos;
class QComboBox;

// "Editar Turno": the planner picks an employee and a day; Aceptar closes the
// dialog and opens the shift entry window of that employee-day.
class frmDatosTurno : public QDialog {
    Q_OBJECT
public:
    explicit frmDatosTurno(QWidget* parent = nullptr);
    QComboBox* ComboEmpl() const { return combo_; }
    CalendarioTurnos* CalendarioMes1() const { return calendario_; }
    // The employee and day chosen (employee 0 when none).
    int empleadoElegido() const;
    int diaElegido() const;

    // Shows the dialog and, when accepted, the shift entry window.
    static void Mostrar();

private:
    QComboBox* combo_;
    CalendarioTurnos* calendario_;
};
