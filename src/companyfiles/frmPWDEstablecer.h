#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// "Establecer contraseña": sets, changes or removes the password of the open
// company. The current-password row shows only when the company has one.
class frmPWDEstablecer : public QDialog {
    Q_OBJECT
public:
    explicit frmPWDEstablecer(QWidget* parent = nullptr);
    ~frmPWDEstablecer() override;

    // Closing wipes the three boxes.
    void done(int resultado) override;

private:
    void cmdOK_Click();
    void Command1_Click(); // "* * *": shows or hides the typed characters
    void vaciar();

    QLineEdit* txtOldPwd;
    QLineEdit* txtPwd1;
    QLineEdit* TxtPwd2;
};
