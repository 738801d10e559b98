#pragma once

#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QWidget>

class ArbolTiposFiltrados;
class CalendarioMes;
class KVHor;
class ListaTiposFiltrados;
class QComboBox;
class QLabel;
class QTableView;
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
    // Another window became the active one: the count leaves the status bar.
    void desactivada() override;

    QSize sizeHint() const override { return {480, 620}; }
    void RellenaCombo();
    void RellenaTreeView();
    // A saved shift: the shift types are read again (the type shown stays
    // chosen) and the tree reads again only what the save touched, later; the
    // list is emptied.
    void TurnoGuardado(int idEmpleado, int dia);
    // Fills the list: mode 0 all, 1 a year, 2 a month, 3 a day, 4 all days of
    // one employee (employee 0: all employees).
    void RellenarLista(int modo, int idEmpleado, int dia);
    // A node of the tree chosen, with the mouse or the keyboard.
    void NodoClick(const QModelIndex& i);
    // A click on a column header of the list: the date order flips, a text
    // column reverses the list's last direction.
    void ColumnClick(int columna);

    ArbolTiposFiltrados* arbol() const { return arbol_; }
    QTreeView* TrV() const { return trv_; }
    QTableView* ListView1() const { return listView1_; }
    ListaTiposFiltrados* lista() const { return lista_; }
    QLabel* lblEmpleado() const { return lblEmpleado_; }
    QLabel* lblPeriodo() const { return lblPeriodo_; }
    QLabel* Label2() const { return label2_; }
    CalendarioMes* Cal1() const { return cal_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void ComboClick();
    // After a refresh from outside: the types read again, the one shown chosen.
    void recargarCombo();
    // Whether the type shown is used: the "no está siendo utilizado" text, or
    // the count of days in the status bar (not while another window is active).
    void mostrarUso();
    QString abrev() const;
    // The month of a month or day node on the calendar: holidays red, the
    // node's days marked.
    void MostrarCalendario(const QModelIndex& i);
    // The holidays of the month shown: their day numbers in red.
    void ColorearFest();
    ArbolTiposFiltrados* arbol_;
    ListaTiposFiltrados* lista_;
    QComboBox* combo_;
    QTreeView* trv_;
    QTableView* listView1_;
    QLabel* abrevLbl_;
    QLabel* nombreLbl_;
    KVHor* barra_;
    CalendarioMes* cal_;
    QLabel* lblEmpleado_;
    QLabel* lblPeriodo_;
    QLabel* label2_;
    bool ordenFecha_ = false;
};
