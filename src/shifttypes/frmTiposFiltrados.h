#pragma once

#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QWidget>

class ArbolTiposFiltrados;
class CalendarioTurnos;
class KVHor;
class QComboBox;
class QLabel;
class QStandardItemModel;
class QTreeView;

// "Turnos filtrados según Tipo": where one shift type is worked, as a tree of
// employees, years, months and days (and "  TODOS"), the list of the shifts a
// node selects with their comments, and a month calendar marking its days.
class frmTiposFiltrados : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    explicit frmTiposFiltrados(QWidget* parent = nullptr);

    QString nombreClase() const override { return QStringLiteral("frmTiposFiltrados"); }
    QWidget* widget() override { return this; }
    bool exportarHoja() override;
    bool exportarTexto() override;
    void refrescarTodo() override;
    void imprimir(DestinoImpresion& d) override;
    double tamanoFuenteImpresion() const override;

    QSize sizeHint() const override { return {480, 620}; }
    void RellenaCombo();
    void RellenaTreeView();
    // A saved shift: the tree reads again only what it touches, later.
    void TurnoGuardado(int idEmpleado, int dia);
    // Fills the list: mode 0 all, 1 a year, 2 a month, 3 a day, 4 all days of
    // one employee (employee 0: all employees).
    void RellenarLista(int modo, int idEmpleado, int dia);
    // A click on a node of the tree.
    void NodoClick(const QModelIndex& i);

    ArbolTiposFiltrados* arbol() const { return arbol_; }
    QTreeView* TrV() const { return trv_; }
    QStandardItemModel* lista() const { return lista_; }
    QLabel* lblEmpleado() const { return lblEmpleado_; }
    QLabel* lblPeriodo() const { return lblPeriodo_; }
    QLabel* Label2() const { return label2_; }
    CalendarioTurnos* Cal1() const { return cal_; }

private:
    void ComboClick();
    QString abrev() const;
    ArbolTiposFiltrados* arbol_;
    QStandardItemModel* lista_;
    QComboBox* combo_;
    QTreeView* trv_;
    QTreeView* listView1_;
    QLabel* abrevLbl_;
    QLabel* nombreLbl_;
    KVHor* barra_;
    CalendarioTurnos* cal_;
    QLabel* lblEmpleado_;
    QLabel* lblPeriodo_;
    QLabel* label2_;
    bool ordenFecha_ = false;
};
