#include "calculator/EstadisticasGrafico.h"

#include "calculator/EstadisticasCalculo.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace abx {

namespace {

// More points than this are drawn as their outline: the chart is at most a
// few hundred pixels wide, so a long series is cut into runs of consecutive
// positions and each run drawn by its lowest and highest value, in order.
constexpr int kTramos = 1000;

QList<QPointF> contorno(const QList<QPointF>& puntos) {
    const qsizetype n = puntos.size();
    if (n <= 2 * kTramos) return puntos;
    QList<QPointF> r;
    r.reserve(2 * kTramos + 2);
    for (int t = 0; t < kTramos; ++t) {
        const qsizetype desde = n * t / kTramos, hasta = n * (t + 1) / kTramos;
        qsizetype bajo = desde, alto = desde;
        for (qsizetype i = desde + 1; i < hasta; ++i) {
            if (puntos[i].y() < puntos[bajo].y()) bajo = i;
            if (puntos[i].y() > puntos[alto].y()) alto = i;
        }
        r << puntos[std::min(bajo, alto)];
        if (bajo != alto) r << puntos[std::max(bajo, alto)];
    }
    return r;
}

} // namespace

GraficosEstadisticas::GraficosEstadisticas(const QStringList& entradas, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Abacorvinex-Grafico"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);
    const auto valores = EstadisticasCalculo::Valores(entradas);
    datos_.reserve(static_cast<qsizetype>(valores.size()));
    for (std::size_t i = 0; i < valores.size(); ++i) datos_ << QPointF(static_cast<double>(i + 1), valores[i]);

    chart_ = new QChart;
    chart_->legend()->hide();
    serie_ = new QLineSeries;
    marcas_ = new QScatterSeries;
    marcas_->setMarkerSize(7);
    chart_->addSeries(serie_);
    chart_->addSeries(marcas_);
    auto* vista = new QChartView(chart_, this);
    vista->setRenderHint(QPainter::Antialiasing);


    auto* l = new QHBoxLayout(this);
    l->addWidget(vista, 1);
    auto* botones = new QVBoxLayout;
    auto* logBoton = new QPushButton(QStringLiteral("&Logaritmica"), this);
    auto* linBoton = new QPushButton(QStringLiteral("Li&neal"), this);
    connect(logBoton, &QPushButton::clicked, this, [this] { ponerLogaritmica(true); });
    connect(linBoton, &QPushButton::clicked, this, [this] { ponerLogaritmica(false); });
    botones->addStretch();
    botones->addWidget(logBoton);
    botones->addStretch();
    botones->addWidget(linBoton);
    botones->addStretch();
    l->addLayout(botones);
    ponerLogaritmica(false);
    // A fixed window of 6000 x 3240 twips.
    setFixedSize(6000 / 15, 3240 / 15);
}

QList<QPointF> GraficosEstadisticas::puntos() const { return serie_->points(); }

void GraficosEstadisticas::ponerLogaritmica(bool log) {
    log_ = log;
    QList<QPointF> visibles;
    visibles.reserve(datos_.size());
    for (const QPointF& p : datos_)
        if (!log || p.y() > 0) visibles << p;
    const QList<QPointF> dibujados = contorno(visibles);
    serie_->replace(dibujados);
    // A mark for every value while they can be told apart; the outline of a
    // long series has none.
    marcas_->replace(dibujados.size() == visibles.size() ? dibujados : QList<QPointF>());
    for (QAbstractAxis* eje : chart_->axes()) {
        chart_->removeAxis(eje);
        delete eje;
    }
    auto* x = new QValueAxis;
    x->setLabelFormat(QStringLiteral("%d"));
    // Positions 1 to n on round whole-number ticks (1, 2 or 5 times a power
    // of ten apart), few enough for their labels to be read whole.
    const int n = static_cast<int>(datos_.size());
    x->setRange(0, n + 1);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    const int maximoMarcas = n >= 10000 ? 5 : 10;
    double paso = 1;
    for (double p = 1; paso * maximoMarcas < n; p *= 10)
        for (const double f : {1.0, 2.0, 5.0})
            if (paso * maximoMarcas < n) paso = f * p;
    x->setTickInterval(paso);
    QAbstractAxis* y = nullptr;
    if (log) {
        auto* ly = new QLogValueAxis;
        ly->setBase(10);
        ly->setLabelFormat(QStringLiteral("%g"));
        // The minor lines mark 2 to 9 times each power of ten.
        ly->setMinorTickCount(8);
        y = ly;
    } else {
        auto* vy = new QValueAxis;
        vy->setLabelFormat(QStringLiteral("%g"));
        y = vy;
    }
    chart_->addAxis(x, Qt::AlignBottom);
    chart_->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart_->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    double mn = 0, mx = 1;
    if (!dibujados.isEmpty()) {
        mn = mx = dibujados.first().y();
        for (const QPointF& p : dibujados) {
            mn = std::min(mn, p.y());
            mx = std::max(mx, p.y());
        }
    }
    if (log) {
        // Whole decades, at least one, so that the axis carries its labelled
        // powers of ten even for values that lie within a single decade. The
        // ends stand a hair outside their powers, so that rounding in the
        // axis's own logarithms cannot drop the label of either end.
        if (dibujados.isEmpty()) return;
        const double desde = std::floor(std::log10(mn));
        const double hasta = std::max(std::ceil(std::log10(mx)), desde + 1);
        constexpr double holgura = 1e-9;
        static_cast<QLogValueAxis*>(y)->setRange(std::pow(10.0, desde) * (1 - holgura),
                                                 std::pow(10.0, hasta) * (1 + holgura));
        return;
    }
    if (mn == mx) {
        mn -= 1;
        mx += 1;
    }
    auto* vy = static_cast<QValueAxis*>(y);
    vy->setRange(mn, mx);
    vy->applyNiceNumbers();
}

} // namespace abx
