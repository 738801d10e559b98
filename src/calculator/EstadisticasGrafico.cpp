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

namespace abx {

GraficosEstadisticas::GraficosEstadisticas(const QStringList& entradas, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Abacorvinex-Grafico"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);
    const auto valores = EstadisticasCalculo::Valores(entradas);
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
    vista->setMinimumSize(520, 320);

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
}

QList<QPointF> GraficosEstadisticas::puntos() const { return serie_->points(); }

void GraficosEstadisticas::ponerLogaritmica(bool log) {
    log_ = log;
    QList<QPointF> visibles;
    for (const QPointF& p : datos_)
        if (!log || p.y() > 0) visibles << p;
    serie_->replace(visibles);
    marcas_->replace(visibles);
    for (QAbstractAxis* eje : chart_->axes()) {
        chart_->removeAxis(eje);
        delete eje;
    }
    auto* x = new QValueAxis;
    x->setLabelFormat(QStringLiteral("%d"));
    // Positions 1 to n on whole-number ticks, at most about ten of them.
    const int n = static_cast<int>(datos_.size());
    x->setRange(0, n + 1);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(std::max(1, (n + 9) / 10));
    QAbstractAxis* y = nullptr;
    if (log) {
        auto* ly = new QLogValueAxis;
        ly->setBase(10);
        ly->setLabelFormat(QStringLiteral("%g"));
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
    if (!log) {
        auto* vy = static_cast<QValueAxis*>(y);
        double mn = 0, mx = 1;
        if (!visibles.isEmpty()) {
            mn = mx = visibles.first().y();
            for (const QPointF& p : visibles) {
                mn = std::min(mn, p.y());
                mx = std::max(mx, p.y());
            }
        }
        if (mn == mx) {
            mn -= 1;
            mx += 1;
        }
        vy->setRange(mn, mx);
        vy->applyNiceNumbers();
    }
}

} // namespace abx
