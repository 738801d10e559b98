#pragma once

#include <QDialog>

class QComboBox;
class QPlainTextEdit;

namespace abx {

class Estadisticas;

// The text import: the file's text, editable, and a separator; "&Importar"
// appends the pieces that read as numbers to the statistics list.
class ImpTexto : public QDialog {
    Q_OBJECT
public:
    ImpTexto(const QString& texto, Estadisticas* destino);

    void importar();
    QPlainTextEdit* texto() const { return text1_; }
    QComboBox* separador() const { return combo_; }

private:
    Estadisticas* destino_;
    QPlainTextEdit* text1_ = nullptr;
    QComboBox* combo_ = nullptr;
};

} // namespace abx
