#pragma once

#include "annualstats/CalculoAnual.h"
#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"
#include "statistics/ModeloEstadisticas.h"

#include <QWidget>
#include <array>
#include <memory>

class QHBoxLayout;
class QLabel;
class QTabWidget;
class QTableView;
class RellenoDiferido;

// What both annual lists share: the year with its arrows, thirteen tabs (the
// months and "TOTAL") each with its list and totals, the tool bar (print,
// text and workbook export of the shown tab), opening an employee from a
// row, the stored window size and the coalesced refresh. Each window
// supplies its computation.
class VentanaAnual : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    ~VentanaAnual() override;

    // IVista
    QWidget* widget() override { return this; }
    bool exportarHoja() override;
    bool exportarTexto() override;
    AmbitoVista ambito() const override;
    void refrescarTodo() override { programarRelleno(); }
    void refrescarCambio(const CambioBloque&) override { programarRelleno(); }

    // IImprimible: the list of the shown tab.
    void imprimir(DestinoImpresion& d) override;
    double tamanoFuenteImpresion() const override;

    // Recomputes and refills the thirteen lists now.
    virtual void RellenaListas() = 0;
    bool ImprimeMe();
    // Double click or Enter on a row of a tab.
    void abrirEmpleado(int tab, int fila);
    void programarRelleno();
    // The year arrows: -1 the year before, +1 the year after.
    void cambiarAnyo(int paso);

    int anyo() const { return anyo_; }
    QLabel* lblAnyo() const { return lblAnyo_; }
    QTabWidget* SSTab1() const { return tabs_; }
    QTableView* ListAnual(int i) const { return listas_.at(std::size_t(i)); }
    ModeloEstadisticas& modelo(int i) { return *modelos_.at(std::size_t(i)); }

    QSize sizeHint() const override;

protected:
    VentanaAnual(ModeloEstadisticas::Tipo tipo, const QString& clase, QSize disenoTwips,
                 QWidget* parent);
    QHBoxLayout* cabecera() const { return cabecera_; }
    // The caption for the shown tab, the printout's title and the
    // department given to the summary of one employee.
    virtual QString titulo() const = 0;
    virtual QString tituloImpresion() const;
    virtual QString dptoResumen() const { return {}; }
    // The department box, for the workbook's title; empty without one.
    virtual QString dptoHoja() const { return {}; }
    // Shows a computation: the thirteen lists, or none and the reason.
    void mostrar(CalculoAnual::Resultado& r);
    // Runs a computation with the hourglass and the main progress bar.
    CalculoAnual::Resultado calcular(
        const std::function<CalculoAnual::Resultado(const CalculoEstadisticas::Progreso&)>& f);
    void Titulo();
    QString nombreMes(int tab) const;

    void closeEvent(QCloseEvent* e) override;

private:
    std::array<std::unique_ptr<ModeloEstadisticas>, CalculoAnual::Tablas> modelos_;
    std::array<QTableView*, CalculoAnual::Tablas> listas_{};
    QTabWidget* tabs_ = nullptr;
    QLabel* lblAnyo_ = nullptr;
    QHBoxLayout* cabecera_ = nullptr;
    RellenoDiferido* relleno_ = nullptr;
    QSize diseno_;
    int anyo_ = 0;
    bool porDepartamentos_ = false;
};
