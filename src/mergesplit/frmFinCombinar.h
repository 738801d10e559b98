#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The end window of a merge or a split, "Operación finalizada": its text and,
// after a success, the button "Ver &Informe ..." (also Enter and Esc) that
// asks for the report. After a failure the text stands alone and the window
// closes with its close box.
class frmFinCombinar : public QDialog {
    Q_OBJECT
public:
    frmFinCombinar(const QString& texto, bool conInforme, QWidget* parent = nullptr);
    bool verInforme() const { return verInforme_; }

    // Shows the window modally over the main window after the end sound;
    // true when the report was asked for. While a test answers the messages
    // it is asked as one: Yes is the report button.
    static bool Mostrar(const QString& texto, bool conInforme);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLabel* label1_;
    QPushButton* btInforme_;
    bool verInforme_ = false;
    bool conInforme_;
};
