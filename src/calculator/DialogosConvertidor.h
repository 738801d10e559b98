#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace abx {

// "Añadir Categoría": the name of a new category and of its reference unit.
class AddCategoria : public QDialog {
    Q_OBJECT
public:
    explicit AddCategoria(QWidget* propietaria);
    // Shows the dialog with both boxes empty; true when accepted.
    static bool pedir(QWidget* propietaria, QString& nombre, QString& udReferencia);

    QLineEdit* Unidad;
    QLineEdit* UdReferencia;
};

// "Añadir unidad en …": a unit's name and its factor, read as one equation:
// 1 [name] = [factor] [reference unit] (s).
class AddUnidad : public QDialog {
    Q_OBJECT
public:
    AddUnidad(QWidget* propietaria, const QString& categoria, const QString& referencia);
    static bool pedir(QWidget* propietaria, const QString& categoria, const QString& referencia, QString& nombre,
                      QString& valor);

    QLineEdit* Unidad;
    QLineEdit* Valor;
    QLabel* Label1;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cambioValor(const QString& texto);
    bool cambiando_ = false;
};

} // namespace abx
