#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QBarSeries;
class QBarCategoryAxis;
class QChart;
class QChartView;
class QValueAxis;

// A chart's data: a table of texts. Row 0 names the series from column 1 on
// (one series per column); column 0 labels the categories from row 1 on; the
// other cells are the values.
using TablaGrafico = std::vector<QStringList>;

// The bar chart control of the chart windows, over Qt Charts: grouped
// vertical bars, one set per series, one group per category. Series and
// categories count from 1 as the windows number them. A click on a bar
// selects that one bar and reports it (PuntoElegido).
class GraficoKv : public QWidget {
    Q_OBJECT
public:
    explicit GraficoKv(QWidget* parent = nullptr);

    // The whole table as the chart's data, replacing what it showed.
    void ponerDatos(const TablaGrafico& tabla);
    const TablaGrafico& datos() const { return tabla_; }
    int numSeries() const;
    int numCategorias() const;

    // The current cell (series = column, category = row) and its value.
    void ponerColumna(int serie) { columna_ = serie; }
    void ponerFila(int categoria) { fila_ = categoria; }
    QString valorActual() const;

    // Fill and edge colour of every bar of a series; the series' name.
    void ponerColorSerie(int serie, const QColor& relleno, const QColor& borde);
    void ponerBordeSerie(int serie, const QColor& borde);
    QColor colorSerie(int serie) const;
    QString nombreSerie(int serie) const;

    // The value axis: automatic (the default) or fixed from min to max with
    // that many major divisions.
    void ponerEjeValores(double minimo, double maximo, int divisiones);
    void ejeAutomatico();
    double maximoEje() const;
    // The category labels: their font size; always horizontal.
    void ponerFuenteCategorias(double puntos);
    // Short category labels always shown whole, never cut to fit their slot.
    void ponerCategoriasEnteras();
    // The plot area's solid fill and frame.
    void ponerFondoTrama(const QColor& color, bool marco);
    void ponerLeyendaVisible(bool visible);

    // The chart drawn on an image of that size (pictures and printouts).
    QImage imagen(const QSize& tamano) const;
    // Asks for a file name and writes the chart as a PNG picture; false
    // when nothing was written.
    bool guardarImagen();

    QChart* grafico() const { return chart_; }

signals:
    // A bar was clicked: its series and its category, both from 1.
    void PuntoElegido(int serie, int punto);

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void ajustarEje();

    QChart* chart_;
    QChartView* vista_;
    QBarSeries* series_;
    QBarCategoryAxis* ejeX_;
    QValueAxis* ejeY_;
    TablaGrafico tabla_;
    std::vector<QColor> rellenos_;
    std::vector<QColor> bordes_;
    bool automatico_ = true;
    int columna_ = 1;
    int fila_ = 1;
};
