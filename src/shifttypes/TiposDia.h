#pragma once

#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"
#include "shifttypes/CatalogoTipos.h"

#include <QPointer>
#include <QWidget>

class QStandardItemModel;
class QTreeView;
class QAction;
class QMdiSubWindow;

// The list of every shift type with its time ranges (a type row and under it
// the rows of its ranges). Opens the modify dialog and the shifts of a type,
// collapses and expands the ranges, prints and exports the catalogue.
class TiposDia : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    explicit TiposDia(QWidget* parent = nullptr);

    QString nombreClase() const override { return QStringLiteral("TiposDia"); }
    QWidget* widget() override { return this; }
    bool exportarHoja() override;
    bool exportarTexto() override;
    void refrescarTodo() override { RellenarFlex(); }
    bool comando(const QString& nombre) override;
    void imprimir(DestinoImpresion& d) override;

    void RellenarFlex();
    void Modificar();
    void FiltrarTipo();
    void Contraer();
    void Expandir();
    // Sorts by abbreviation (0) or name (1); a second click on the same
    // column reverses the order.
    void Ordenar(int columna);

    QSize sizeHint() const override { return tamano_; }
    QTreeView* Flex1() const { return arbol_; }
    QStandardItemModel* modelo() const { return modelo_; }
    // The type of the current row (a range row selects its type); 0 none.
    int tipoActual() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void llenarModelo();
    std::vector<TipoCatalogo> tipos_;
    QStandardItemModel* modelo_;
    QTreeView* arbol_;
    QSize tamano_;
    bool centrada_ = false;
    QPointer<QMdiSubWindow> marcoSeguido_;
    int columnaOrden_ = 0;
    bool descendente_ = false;
};
