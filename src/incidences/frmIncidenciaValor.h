#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for the value of one incidence type for one employee on one day.
// Accepting writes it (0 or an empty box removes a stored value) and refreshes
// the other views that show it. The opener fills it and shows it modally.
class frmIncidenciaValor : public QDialog {
    Q_OBJECT
public:
    explicit frmIncidenciaValor(QWidget* parent = nullptr);

    int datFecha = 0;     // the day (day number)
    int idEmple = 0;      // the employee
    int IdIncidencia = 0; // the incidence type
    QString strOldValor;  // the value shown at opening; "" when none was stored

    QLabel* lblIncidencia() const { return lblIncidencia_; }
    QLabel* lblNombre() const { return lblNombre_; }
    QLabel* lblFecha() const { return lblFecha_; }
    QLineEdit* txtValor() const { return txtValor_; }

    // "&Aceptar".
    void cmdOK_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLabel* lblIncidencia_ = nullptr;
    QLabel* lblNombre_ = nullptr;
    QLabel* lblFecha_ = nullptr;
    QLineEdit* txtValor_ = nullptr;
};
