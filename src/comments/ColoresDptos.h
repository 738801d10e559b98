#pragma once

#include "comments/ColoresDepartamentos.h"

#include <QDialog>
#include <vector>

class QTableWidget;

// "Colores Departamentos": one colour per department in use, chosen with a
// click on its row; "Aceptar" rewrites the whole table at once when a colour
// was changed.
class ColoresDptos : public QDialog {
    Q_OBJECT
public:
    explicit ColoresDptos(QWidget* parent = nullptr);

    // Chooses a colour for row i through the colour chooser.
    void Color_Click(int fila);
    // "Aceptar": false when writing failed (the table stays as it was).
    bool Command1_Click();

    const std::vector<ColoresDepartamentos::Fila>& filas() const { return filas_; }
    bool cambiado() const { return bolCambiado_; }
    QTableWidget* tabla() const { return tabla_; }

private:
    void pintarFila(int fila);
    std::vector<ColoresDepartamentos::Fila> filas_;
    bool bolCambiado_ = false;
    QTableWidget* tabla_ = nullptr;
};
