#pragma once

#include <QDialog>
#include <QStringList>

class QChart;
class QLineSeries;
class QScatterSeries;

namespace abx {

// The chart of the statistics list: its values in list order at the
// positions 1 to n, with a linear or logarithmic value axis.
class GraficosEstadisticas : public QDialog {
    Q_OBJECT
public:
    GraficosEstadisticas(const QStringList& entradas, QWidget* parent = nullptr);

    void ponerLogaritmica(bool log);
    bool logaritmica() const { return log_; }
    // The points drawn: (position, value); the logarithmic axis leaves out
    // values not above 0, which it cannot place. A long series is drawn by
    // its outline, the lowest and highest value of each run of positions, so
    // the chart draws in the same short time whatever the number of values.
    QList<QPointF> puntos() const;

private:
    QList<QPointF> datos_;
    QChart* chart_ = nullptr;
    QLineSeries* serie_ = nullptr;
    QScatterSeries* marcas_ = nullptr;
    bool log_ = false;
};

} // namespace abx
