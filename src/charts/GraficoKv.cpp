/*
 * Turns a table of texts into grouped bars and keeps the table, the colours and the axis mode, so
 * that each can be set on its own. ponerDatos copies the table, rebuilds the bar sets from it,
 * puts the remembered colours back on them and ends in ajustarEje, which scales the value axis
 * unless a fixed range was set. Series and categories count from 1 outside and from 0 inside Qt's
 * lists, hence the shifts by one. Pictures for the clipboard and for files both come from imagen.
 */
#include "charts/GraficoKv.h"

#include "charts/BarraGrafico.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLegendMarker>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <QValueAxis>

GraficoKv::GraficoKv(QWidget* parent)
    : QWidget(parent), chart_(new QChart), series_(new QBarSeries), ejeX_(new QBarCategoryAxis),
      ejeY_(new QValueAxis) {
    setObjectName(QStringLiteral("MSChart1"));
    // The series and both axes must belong to the chart before attachAxis can tie them together.
    chart_->addSeries(series_);
    chart_->addAxis(ejeX_, Qt::AlignBottom);
    chart_->addAxis(ejeY_, Qt::AlignLeft);
    series_->attachAxis(ejeX_);
    series_->attachAxis(ejeY_);
    ejeX_->setLabelsAngle(0);
    ejeY_->setLabelFormat(QStringLiteral("%d"));
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignRight);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    vista_ = new QChartView(chart_, this);
    vista_->setRenderHint(QPainter::Antialiasing);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(vista_);
}

void GraficoKv::ponerDatos(const TablaGrafico& tabla) {
    tabla_ = tabla;
    // Clearing deletes the old bar sets, and their click connections go with them.
    series_->clear();
    const int series = numSeries();
    const int categorias = numCategorias();
    QStringList etiquetas;
    for (int f = 1; f <= categorias; ++f) etiquetas << tabla_[std::size_t(f)].value(0);
    // The axis keeps a repeated label only once, so the rows need distinct labels for each group
    // to have its own.
    ejeX_->clear();
    ejeX_->append(etiquetas);
    for (int s = 1; s <= series; ++s) {
        auto* set = new QBarSet(tabla_[0].value(s));
        for (int f = 1; f <= categorias; ++f) set->append(tabla_[std::size_t(f)].value(s).toDouble());
        // An invalid colour means none was given, as in the gaps left when a later series is
        // coloured first; such a series keeps the theme's colour.
        if (std::size_t(s) <= rellenos_.size() && rellenos_[std::size_t(s - 1)].isValid())
            set->setColor(rellenos_[std::size_t(s - 1)]);
        if (std::size_t(s) <= bordes_.size() && bordes_[std::size_t(s - 1)].isValid())
            set->setPen(QPen(bordes_[std::size_t(s - 1)], 1));
        connect(set, &QBarSet::clicked, this, [this, s](int indice) { emit PuntoElegido(s, indice + 1); });
        series_->append(set);
    }
    ajustarEje();
}

int GraficoKv::numSeries() const {
    return tabla_.empty() ? 0 : std::max(0, int(tabla_[0].size()) - 1);
}

int GraficoKv::numCategorias() const {
    return tabla_.empty() ? 0 : int(tabla_.size()) - 1;
}

// The setters of the current cell check nothing, so its range is checked here; outside the table
// the value is empty.
QString GraficoKv::valorActual() const {
    if (fila_ < 1 || fila_ > numCategorias() || columna_ < 1 || columna_ > numSeries()) return {};
    return tabla_[std::size_t(fila_)].value(columna_);
}

// The colour is remembered even when the series is not drawn yet, and ponerDatos applies it later.
void GraficoKv::ponerColorSerie(int serie, const QColor& relleno, const QColor& borde) {
    if (serie < 1) return;
    if (rellenos_.size() < std::size_t(serie)) rellenos_.resize(std::size_t(serie));
    rellenos_[std::size_t(serie - 1)] = relleno;
    if (serie <= series_->count()) series_->barSets().at(serie - 1)->setColor(relleno);
    ponerBordeSerie(serie, borde);
}

void GraficoKv::ponerBordeSerie(int serie, const QColor& borde) {
    if (serie < 1) return;
    if (bordes_.size() < std::size_t(serie)) bordes_.resize(std::size_t(serie));
    bordes_[std::size_t(serie - 1)] = borde;
    if (serie <= series_->count()) series_->barSets().at(serie - 1)->setPen(QPen(borde, 1));
}

QColor GraficoKv::colorSerie(int serie) const {
    if (serie < 1 || serie > series_->count()) return {};
    return series_->barSets().at(serie - 1)->color();
}

QString GraficoKv::nombreSerie(int serie) const {
    return serie >= 1 && serie <= numSeries() ? tabla_[0].value(serie) : QString();
}

// The fixed range outlives new data until ejeAutomatico is called. Divisions need one tick more
// than their number: 4 of them from 0 to 100 take 5 ticks, at 0, 25, 50, 75 and 100.
void GraficoKv::ponerEjeValores(double minimo, double maximo, int divisiones) {
    automatico_ = false;
    ejeY_->setRange(minimo, maximo);
    ejeY_->setTickCount(std::max(2, divisiones + 1));
}

void GraficoKv::ejeAutomatico() {
    automatico_ = true;
    ajustarEje();
}

double GraficoKv::maximoEje() const {
    return ejeY_->max();
}

// The axis starts at 0 and negative values do not count; with no value above 0 it runs from 0 to
// 1.
void GraficoKv::ajustarEje() {
    if (!automatico_) return;
    double mayor = 0;
    for (std::size_t f = 1; f < tabla_.size(); ++f)
        for (int s = 1; s < tabla_[f].size(); ++s) mayor = std::max(mayor, tabla_[f][s].toDouble());
    // Steps of 1, 2 or 5 times a power of ten, at most ten of them.
    double paso = 1;
    // For a largest value of 130 the step goes 1, 2, 5, 10, 20 and stops there, as 130 / 20 is
    // 6.5. That makes 7 divisions, an axis from 0 to 140 and 8 ticks.
    for (int k = 0; mayor / paso > 10; ++k) {
        static constexpr double Factores[] = {2, 5, 10};
        paso = Factores[k % 3] * std::pow(10.0, k / 3);
    }
    const int divisiones = std::max(1, int(std::ceil(mayor / paso)));
    ejeY_->setRange(0, double(divisiones * paso));
    ejeY_->setTickCount(divisiones + 1);
}

void GraficoKv::ponerFuenteCategorias(double puntos) {
    QFont f = ejeX_->labelsFont();
    f.setPointSizeF(puntos);
    ejeX_->setLabelsFont(f);
    ejeX_->setLabelsAngle(0);
}

void GraficoKv::ponerCategoriasEnteras() {
    ejeX_->setTruncateLabels(false);
}

void GraficoKv::ponerFondoTrama(const QColor& color, bool marco) {
    chart_->setPlotAreaBackgroundBrush(color);
    chart_->setPlotAreaBackgroundPen(marco ? QPen(Qt::black) : QPen(Qt::NoPen));
    chart_->setPlotAreaBackgroundVisible(true);
}

void GraficoKv::ponerLeyendaVisible(bool visible) {
    chart_->legend()->setVisible(visible);
}

// Resizes the chart that is on screen, since the scene is copied at its own scale, and gives it
// back its geometry afterwards.
QImage GraficoKv::imagen(const QSize& tamano) const {
    QImage img(tamano, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF antes = chart_->geometry();
    chart_->resize(tamano);
    chart_->scene()->render(&p, QRectF(QPointF(0, 0), tamano), QRectF(QPointF(0, 0), tamano));
    chart_->setGeometry(antes);
    return img;
}

// Each side is raised on its own to the minimum: a 600 x 700 control is saved as 800 x 700.
bool GraficoKv::guardarImagen() {
    return BarraGrafico::GuardarImagen(imagen(size().expandedTo(QSize(800, 500))));
}

void GraficoKv::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    QAction* copiar = menu.addAction(QStringLiteral("&Copiar imagen"));
    QAction* guardar = menu.addAction(QStringLiteral("&Guardar imagen..."));
    QAction* elegida = menu.exec(e->globalPos());
    if (elegida == copiar)
        QApplication::clipboard()->setImage(imagen(size()));
    else if (elegida == guardar)
        guardarImagen();
}
