#pragma once

#include "generator/Generacion.h"
#include "generator/VistaPreviaGen.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QWidget>

class BarrasGen;
class EntradaPanelGen;
class KVHor;
class QLabel;
class QStackedWidget;
class QTableView;
class QTableWidget;

// The generated schedule, employees by days, not yet written: the shift of
// each cell, the absences the company keeps, and the marks of holidays,
// omitted days and days without their staff.
class ModeloResultadoGen : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloResultadoGen(const Generacion& g, const CalendarioGen& cal, QHash<qint64, int> ausencias,
                       QStringList apodos, QObject* parent = nullptr);
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(g_.empleados.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : g_.numDias; }
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int s, Qt::Orientation o, int rol) const override;
    const std::vector<VistaPreviaGen::MarcaDia>& marcas() const { return marcas_; }
    // The absence type (1-4) kept on a cell, 0 when none.
    int ausencia(int fila, int columna) const;

private:
    const Generacion& g_;
    std::vector<VistaPreviaGen::MarcaDia> marcas_;
    std::vector<bool> festivos_;
    QHash<qint64, int> ausencias_; // (employee << 32 | day) -> type
    QStringList apodos_;
    QList<EntradaPanelGen*> entradas_;
};

// Step 4: the preview with the selected cell's details, the statistics
// table and the chart of one figure per employee, chosen on the side panel.
class PasoResultado : public QWidget {
    Q_OBJECT
public:
    PasoResultado(const Generacion& g, const CalendarioGen& cal, QHash<qint64, int> ausencias, QStringList apodos,
                  const ReglasCuenta& reglas, QWidget* parent = nullptr);
    QTableView* rejilla() const { return rejilla_; }
    QTableWidget* tablaStats() const { return stats_; }
    const VistaPreviaGen::Estadisticas& estadisticas() const { return est_; }
    // Shows the statistics table (true) or the grid.
    void mostrarTabla(bool tabla);
    // Shows the chart of the figure with that key (see GraficoGen), which
    // becomes the key chosen last.
    void mostrarGrafico(const QString& clave);
    bool graficoVisible() const;
    // The page shown: the preview grid, the statistics table or the chart.
    enum Pagina { Rejilla = 0, Tabla = 1, Grafico = 2 };
    Pagina pagina() const;
    BarrasGen* barras() const { return barras_; }
    // Title, then maximum, minimum, mean and spread as shown under the chart.
    QStringList cifrasGrafico() const;
    bool cifrasEnRojo() const;
    QLabel* leyendaOmitidos() const { return lblOmit_; }
    QLabel* leyendaIncompletos() const { return lblIncompleto_; }
    // The side panel's seven entries, "Tabla datos" first.
    const QList<EntradaPanelGen*>& entradas() const { return entradas_; }

signals:
    void paginaCambiada(int pagina);

private:
    void detalle(const QModelIndex& i);
    void ordenar(int columna);
    void rellenarTabla();
    QWidget* crearGrafico();
    const Generacion& g_;
    ModeloResultadoGen* modelo_;
    VistaPreviaGen::Estadisticas est_;
    QStackedWidget* paginas_;
    QTableView* rejilla_;
    QTableWidget* stats_;
    QLabel* lblOmit_;
    QLabel* lblIncompleto_;
    QLabel* lblMes_;
    QLabel* lblFecha_;
    QLabel* lblApodo_;
    QLabel* lblTipo_;
    QLabel* lblHor_;
    KVHor* barra_;
    BarrasGen* barras_ = nullptr;
    QLabel* lblModo_ = nullptr;
    // The table's sort: the names' direction flips on each click of their
    // heading; one flag for the six number columns, negated on each click of
    // any of them (ascending when it becomes true).
    Qt::SortOrder ordenNombres_ = Qt::DescendingOrder;
    bool ordenNumerico_ = false;
    QLabel* cifras_[4] = {}; // maximum, minimum, mean, spread
    QList<QLabel*> rotulosCifras_;
    QStringList apodos_;
    QList<EntradaPanelGen*> entradas_;
};
