#pragma once

#include <QDialog>

class QRadioButton;

// The first-employee prompt: a company without employees needs one, typed on
// the employee card ("I&ntroducir", preselected) or imported ("I&mportar").
// The answer goes to glbImportarEmpleados; the close box leaves it as it was.
class DlgNueva : public QDialog {
    Q_OBJECT
public:
    explicit DlgNueva(QWidget* parent = nullptr);
    // Shows the prompt modally over the main window.
    static void Mostrar();

public slots:
    void Command1_Click();

private:
    QRadioButton* introducir_;
    QRadioButton* importar_;
};
