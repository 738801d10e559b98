#pragma once

#include <QDialog>

class QPlainTextEdit;

// The report of a merge or a split: shown, exported as text and copied.
class frmInformeFusion : public QDialog {
    Q_OBJECT
public:
    frmInformeFusion(const QString& titulo, const QString& texto, int contextoAyuda, QWidget* parent = nullptr);
    QString texto() const;
    // Asks for a text file and writes the report into it; false when cancelled.
    bool exportarInforme();
    void copiar();

private:
    QPlainTextEdit* txt_;
};
