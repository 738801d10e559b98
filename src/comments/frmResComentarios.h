#pragma once

#include "comments/BusquedaComentarios.h"
#include "comments/ModeloComentarios.h"
#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QWidget>

class ListaEnPantalla;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QToolBar;

// The results of a comment search ("Turnos. Búsqueda en comentarios"): the
// matching comments of the period, narrowed to one employee by the list at
// the top. A comment is opened for editing with Enter, a double click or
// "Editar", and cleared with Delete or "Eliminar"; the grids' comment marks
// follow both.
class frmResComentarios : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    explicit frmResComentarios(QWidget* parent = nullptr);
    ~frmResComentarios() override;

    // The search, set by the search dialog before it selects "Todos los
    // empleados", which runs it.
    int dat1 = 0;
    int dat2 = 0;
    int optTexto = 0;
    QString Cadena;

    // Runs the search with the parameters and the employee chosen.
    void RellenarComents();
    // Chooses an entry of the employee list (0: every employee); choosing
    // runs the search, also when the entry was already chosen.
    void elegirEmpleado(int indice);
    // Opens the chosen comment for editing / clears it.
    void ListView1_DblClick();
    void EliminarCom();
    // The title of the printed list.
    QString tituloImpresion() const;
    // Prints the list as shown on the current print target. Failures are
    // logged and raised.
    void ImprimeMe();
    // The list to a workbook (the tool bar's "ExpExcel").
    void exportarExcel();

    // IVista
    QString nombreClase() const override { return QStringLiteral("frmResComentarios"); }
    QWidget* widget() override { return this; }
    bool comando(const QString& nombre) override;
    bool exportarTexto() override;

    // IImprimible: the list at its own font size.
    void imprimir(DestinoImpresion& d) override;
    double tamanoFuenteImpresion() const override;
    QSize sizeHint() const override { return {7575 / 15 + 60, 5640 / 15 + 40}; }

    // For tests.
    QTableView* lista() const { return listView1_; }
    ModeloComentarios* modelo() const { return modelo_; }
    QComboBox* empleados() const { return combo1_; }
    QLabel* estado() const { return lblStatus_; }
    int filaElegida() const;
    void elegirFila(int fila);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void llenarEmpleados();
    void botonBarra(const QString& clave);
    ListaEnPantalla salida() const;

    QToolBar* barra_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QTableView* listView1_ = nullptr;
    ModeloComentarios* modelo_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QPushButton* cerrar_ = nullptr;
    QMenu* menu_ = nullptr;
};
