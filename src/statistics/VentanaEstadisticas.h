#pragma once

#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"
#include "statistics/ModeloEstadisticas.h"

#include <QWidget>

class QDropEvent;
class AperturaFilas;
class QHBoxLayout;
class QPushButton;
class QTableView;
class RellenoDiferido;
class SelectorPeriodo;

// What both statistics lists share: the period selector, the list with its
// totals, the tool bar (print, text and workbook export), opening an
// employee from a row, the stored window size, dropped holidays, the close
// button and the coalesced refresh. Each window supplies its computation.
class VentanaEstadisticas : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    ~VentanaEstadisticas() override;

    // IVista
    QWidget* widget() override { return this; }
    bool exportarHoja() override;
    bool exportarTexto() override;
    AmbitoVista ambito() const override;
    // Changes of data recompute once the burst of changes is over.
    void refrescarTodo() override { programarRelleno(); }
    void refrescarCambio(const CambioBloque&) override { programarRelleno(); }

    // IImprimible: the list at its own font size.
    void imprimir(DestinoImpresion& d) override;
    double tamanoFuenteImpresion() const override;

    // Recomputes and refills the list now.
    virtual void RellenarLista() = 0;
    // Prints the list, totals included, on the current print target.
    bool ImprimeMe();
    // Double click or Enter on a row: the employee's statistics or annual grid.
    void abrirEmpleado(int fila);
    // Recomputes after the pending changes (coalesced).
    void programarRelleno();

    ModeloEstadisticas& modelo() { return modelo_; }
    SelectorPeriodo* selector() const { return selector_; }
    QTableView* ListView1() const { return lista_; }
    int desde() const;
    int hasta() const;

    QSize sizeHint() const override;

protected:
    VentanaEstadisticas(ModeloEstadisticas::Tipo tipo, const QString& clase, const QString& titulo,
                        QSize disenoTwips, QWidget* parent);
    // The header row beside the selector, where a window adds its controls.
    QHBoxLayout* cabecera() const { return cabecera_; }
    // The printout's title.
    virtual QString tituloImpresion() const;
    // The department box, for the workbook's title; empty without one.
    virtual QString dptoHoja() const { return {}; }
    // Shows a computation's result; false when it holds no rows to show.
    bool mostrarResultado(CalculoEstadisticas::Resultado& r, const QString& caption);
    // The first checks of a fill: rejects an invalid period as the windows
    // do; true to go on.
    bool periodoAceptado(const QString& textoSinFecha);

    // The numeric sort direction and the pressed row carry over to the
    // next opening of the window while the program runs.
    void conservarEstado(const char* clave);

    void closeEvent(QCloseEvent* e) override;

    ModeloEstadisticas modelo_;

private:
    SelectorPeriodo* selector_ = nullptr;
    QHBoxLayout* cabecera_ = nullptr;
    QTableView* lista_ = nullptr;
    QPushButton* aceptar_ = nullptr;
    RellenoDiferido* relleno_ = nullptr;
    AperturaFilas* apertura_ = nullptr;
    QSize diseno_;
    bool porDepartamentos_ = false;
};
