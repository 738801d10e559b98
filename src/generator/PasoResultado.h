#pragma once

#include "generator/Generacion.h"
#include "generator/VentanaGraficoGen.h"
#include "generator/VentanaTablaGen.h"
#include "generator/VistaPreviaGen.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QWidget>

class EntradaPanelGen;
class KVHor;
class QLabel;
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
    // The day columns with an absence on some row.
    QList<int> columnasConAusencia() const;

private:
    const Generacion& g_;
    std::vector<VistaPreviaGen::MarcaDia> marcas_;
    std::vector<bool> festivos_;
    QHash<qint64, int> ausencias_; // (employee << 32 | day) -> type
    QStringList apodos_;
    QList<EntradaPanelGen*> entradas_;
};

// Step 4: the preview with the selected cell's details; the side panel opens
// the statistics table and the chart of one figure per employee, each in a
// window of its own while the wizard hides.
class PasoResultado : public QWidget {
    Q_OBJECT
public:
    PasoResultado(const Generacion& g, const CalendarioGen& cal, QHash<qint64, int> ausencias, QStringList apodos,
                  const ReglasCuenta& reglas, QWidget* parent = nullptr);
    ~PasoResultado() override;
    QTableView* rejilla() const { return rejilla_; }
    // The statistics windows while they exist (shown, or hidden behind the
    // other), and the table's list.
    VentanaTablaGen* ventanaTabla() const { return tabla_; }
    VentanaGraficoGen* ventanaGrafico() const { return grafico_; }
    QTableWidget* tablaStats() const;
    const VistaPreviaGen::Estadisticas& estadisticas() const { return est_; }
    // Shows the statistics table, hiding the wizard and the chart (true), or
    // leaves both statistics windows for the preview.
    void mostrarTabla(bool tabla);
    // Shows the chart of the figure with that key (see GraficoGen), which
    // becomes the key chosen last, hiding the wizard and the table.
    void mostrarGrafico(const QString& clave);
    bool graficoVisible() const;
    // What is in front: the preview grid, the statistics table or the chart.
    enum Pagina { Rejilla = 0, Tabla = 1, Grafico = 2 };
    Pagina pagina() const;
    QLabel* leyendaOmitidos() const { return lblOmit_; }
    QLabel* leyendaIncompletos() const { return lblIncompleto_; }
    // The side panel's seven entries, "Tabla datos" first.
    const QList<EntradaPanelGen*>& entradas() const { return entradas_; }

signals:
    // The statistics windows' "Cancelar" (or Esc) and "Finalizar".
    void cancelarPedido();
    void finalizarPedido();

private:
    void detalle(const QModelIndex& i);
    void mostrarAsistente();
    void volver();
    void cerrarVentanas();
    void conectar(VentanaFijaGen* v);
    const Generacion& g_;
    ModeloResultadoGen* modelo_;
    VistaPreviaGen::Estadisticas est_;
    QTableView* rejilla_;
    QPointer<VentanaTablaGen> tabla_;
    QPointer<VentanaGraficoGen> grafico_;
    QLabel* lblOmit_;
    QLabel* lblIncompleto_;
    QLabel* lblMes_;
    QLabel* lblFecha_;
    QLabel* lblApodo_;
    QLabel* lblTipo_;
    QLabel* lblHor_;
    KVHor* barra_;
    QStringList apodos_;
    QList<EntradaPanelGen*> entradas_;
};
