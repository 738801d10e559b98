#pragma once

#include "employees/LogicaListaEmpleados.h"
#include "employees/TablaColumnaFija.h"
#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QTableView;
class QToolBar;

// "Listado Empleados": every employee of the company in an editable table.
// Edits, new rows and deletes stay pending until the window closes, which
// writes them in one transaction (LogicaListaEmpleados); "Restaurar" drops
// them. Filters through the filter dialog, sorts by header click, exports and
// prints the rows shown; a double click opens the employee's card.
class FrmPrincipalEmpleados : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    explicit FrmPrincipalEmpleados(QWidget* parent = nullptr);
    ~FrmPrincipalEmpleados() override;

    // IVista
    QString nombreClase() const override { return QStringLiteral("FrmPrincipalEmpleados"); }
    QWidget* widget() override { return this; }
    bool exportarHoja() override;
    bool exportarTexto() override;
    void refrescarTodo() override;

    // IImprimible
    void imprimir(DestinoImpresion& d) override;
    double tamanoFuenteImpresion() const override;
    bool soloHorizontal() const override { return true; }
    bool guardaAjustes() const override { return false; }

    LogicaListaEmpleados& logica() { return logica_; }
    QTableView* DGrid() const { return grid_; }
    QAction* boton(const QString& clave) const;
    QLabel* Label5() const { return label5_; }
    QLabel* caption() const { return navegacion_; }
    QSize sizeHint() const override { return tamano_; }

    // The commands of the tool bar.
    void Nuevo();
    void Eliminar();
    void OrdenarEmpl();
    void FiltrarEmpl();
    void QuitarFiltro();
    void Restaurar();
    void Estadistica();
    // "&Cerrar" (also Esc out of the cells): the close request.
    void cerrar();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void construir();
    void marcaFiltro();
    void actualizarNavegacion();
    void dobleClic(const QModelIndex& index);
    void irAClave(int clave);

    LogicaListaEmpleados logica_;
    QToolBar* barra_ = nullptr;
    TablaColumnaFija* grid_ = nullptr;
    QLabel* navegacion_ = nullptr;
    QLabel* label5_ = nullptr;
    QPushButton* agrega_ = nullptr;
    QPushButton* cerrar_ = nullptr;
    bool cerrando_ = false;
    QSize tamano_;
};
