#pragma once

#include <QDialog>

class ColoresTiposModelo;
class QTableView;

// "Colores Tipos de Turno": every shift type with "Auto" or a solid colour;
// Aceptar writes the changed colours and refreshes the views.
class ColoresTipos : public QDialog {
    Q_OBJECT
public:
    explicit ColoresTipos(QWidget* parent = nullptr);
    ColoresTiposModelo* modelo() const { return modelo_; }
    QTableView* vista() const { return vista_; }
    void Aceptar();
    // Colour choice for a row (also a click on its type).
    void elegirColor(int fila);

private:
    ColoresTiposModelo* modelo_;
    QTableView* vista_;
};
