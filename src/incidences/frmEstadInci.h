#pragma once

#include "incidences/ModeloEstadInci.h"
#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QWidget>

class QDropEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class SelectorPeriodo;

// The incidence statistics window: for one incidence type and a period, one
// row per employee on the staff with the days that carry a value, how many
// are holidays, the sums on working days and holidays, the average per day of
// the period and the largest value, closed by a bold totals row. A view of the
// main window, one instance.
class frmEstadInci : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    static constexpr const char* Clase = "frmEstadInci";
    static constexpr const char* TituloDiseno = "Estadísticas Incidencias - Intervalo";

    explicit frmEstadInci(QWidget* parent = nullptr);
    ~frmEstadInci() override;

    // IVista
    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    QWidget* widget() override { return this; }
    bool exportarHoja() override;
    bool exportarTexto() override;
    void refrescarTodo() override { RellenarLista(); }

    // IImprimible: the list at its own font size.
    void imprimir(DestinoImpresion& d) override;
    double tamanoFuenteImpresion() const override;

    // Recomputes and refills the list for the chosen type and period.
    void RellenarLista();
    // 0 valid period, 1 not dates, 2 end before start.
    int Validado() const;
    // Prints the list, blank and totals rows included, on the current print
    // target; false outside a printout. Failures are logged and raised.
    bool ImprimeMe();

    // The period shown (day numbers) and the chosen type (0 none).
    int desde() const;
    int hasta() const;
    void ponerPeriodo(int desde, int hasta); // as if both were picked
    int tipoElegido() const;
    QString nombreTipoElegido() const;
    // Chooses the type at a row of the type list, as a click does.
    void elegirTipo(int fila);

    ModeloEstadInci& modelo() { return modelo_; }
    QTableView* ListView1() const { return lista_; }
    QListWidget* ListIncis() const { return tipos_; }
    QLabel* lblInci() const { return lblInci_; }
    SelectorPeriodo* selector() const { return selector_; }

    // Double click or Enter on a row: the employee's statistics or annual grid.
    void abrirEmpleado(int fila);

    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void construir();
    void cargar();

    ModeloEstadInci modelo_;
    SelectorPeriodo* selector_ = nullptr;
    QLabel* lblInci_ = nullptr;
    QListWidget* tipos_ = nullptr;
    QTableView* lista_ = nullptr;
    QPushButton* aceptar_ = nullptr;
    int ultimoTipo_ = -1;
    bool rellenando_ = false;
};
