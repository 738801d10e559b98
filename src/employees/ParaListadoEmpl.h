#pragma once

#include "employees/EleccionCampos.h"

#include <QDialog>
#include <array>

class QListWidget;
class QPushButton;

// "Imprimir Listado Empleados. Paso 1": the planner chooses and orders the
// employee fields to print. "&Siguiente >" accepts with at least one field.
// Going back from the next step shows it again as it was left.
class ParaListadoEmpl : public QDialog {
    Q_OBJECT
public:
    explicit ParaListadoEmpl(QWidget* parent = nullptr);

    const EleccionCampos& eleccion() const { return eleccion_; }
    QListWidget* List2(int i) const { return listas_[std::size_t(i)]; }
    QPushButton* cmdFlecha(int i) const { return flechas_[std::size_t(i)]; }
    QPushButton* Siguiente() const { return siguiente_; }

    void cmdFlecha_Click(int indice);
    void Siguiente_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void rellenar(int listaSeleccion, int seleccion);
    void dobleClic(int lista);

    EleccionCampos eleccion_;
    std::array<QListWidget*, 2> listas_{};
    std::array<QPushButton*, 6> flechas_{};
    QPushButton* siguiente_ = nullptr;
};
