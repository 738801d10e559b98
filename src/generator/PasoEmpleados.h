#pragma once

#include "generator/EmpleadosPaso2.h"
#include "generator/ValidacionTipos.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <array>

class KVHor;
class QCheckBox;
class QLabel;
class QListWidget;
class QTableView;

// The employees of step 2 as a checkable list: nickname, name, surnames,
// department; checked = takes part. Rows are made on demand.
class ModeloEmpleadosPaso2 : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloEmpleadosPaso2(std::vector<EmpleadoPaso2>& lista, QObject* parent = nullptr)
        : QAbstractTableModel(parent), lista_(lista) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(lista_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& i, int rol) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int rol) override;
    QVariant headerData(int s, Qt::Orientation o, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    // Every header click flips the one direction of the list.
    void ordenarPor(int columna);
    void refrescar() { emit dataChanged(index(0, 0), index(rowCount() - 1, 3)); }
    void moverFila(int desde, int hasta);

signals:
    void marcado(int fila);

private:
    std::vector<EmpleadoPaso2>& lista_;
    bool ascendente_ = false;
};

// Step 2 of the wizard: which employees take part, in which order, and on
// which weekdays, holidays and shift types each may be planned.
class PasoEmpleados : public QWidget {
    Q_OBJECT
public:
    PasoEmpleados(std::vector<EmpleadoPaso2> lista, std::vector<TipoGenerado> tipos, QWidget* parent = nullptr);
    std::vector<EmpleadoPaso2>& lista() { return lista_; }
    QTableView* tabla() const { return tabla_; }
    ModeloEmpleadosPaso2* modelo() const { return modelo_; }
    // Shows one employee's restrictions in the panel.
    void PropsEmple(int fila);
    // "Siguiente": the marked employees, after the questions; false when the
    // step must stay.
    bool Siguiente(int maxPuestos);
    void marcarTodos(int modo); // 0 all, 1 none, 2 invert
    // The title of the shift-type list, bold while the list has the focus.
    QLabel* tituloTipos() const { return titTipos_; }
    QListWidget* listaTipos() const { return listTipos_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void escribirPanel();
    std::vector<EmpleadoPaso2> lista_;
    std::vector<TipoGenerado> tipos_;
    ModeloEmpleadosPaso2* modelo_;
    QTableView* tabla_;
    QWidget* panel_;
    QLabel* apodo_;
    QListWidget* listTipos_;
    QLabel* titTipos_ = nullptr;
    KVHor* barra_;
    std::array<QCheckBox*, 7> dias_{};
    QCheckBox* fest_;
    int actual_ = -1;
    bool cargando_ = false;
};
