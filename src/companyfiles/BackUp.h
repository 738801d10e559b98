#pragma once

#include <QDialog>

class QRadioButton;

// The backup window: the method (quick or complete), make a copy, restore one.
class BackUp : public QDialog {
    Q_OBJECT
public:
    explicit BackUp(QWidget* parent = nullptr);

private:
    void Command1_Click(); // "Hacer copia de &seguridad"
    void Command2_Click(); // "&Restaurar copia"
    void done(int r) override;

    QRadioButton* Option1;
    QRadioButton* Option2;
};
