/*
 * Paints a measure worked out elsewhere and finds which row or day lies under the mouse. mostrar
 * stores the data, places the scroll bars and repaints; pintar then serves both the screen and the
 * full picture. Lengths arrive in twips and are divided by 15 for pixels. filaEn and diaEn repeat
 * the geometry of pintar, so a change to one must be made in the other. After a change of width
 * the bars keep their old room, held in anchoDibujo_, until mostrar runs again.
 */
#include "charts/LienzoGraficoGeneral.h"

#include "platform/DiaNumero.h"

#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolTip>

namespace {
const QColor ColorBarra(0, 0, 128);
const QColor ColorDia(128, 0, 0);
const QColor ColorPulsado(255, 0, 0);
// Less than AltoFila, which leaves 4 pixels between bars that filaEn counts as no row.
constexpr int AltoBarra = 13; // 200 twips
constexpr int MargenDerecho = 20;
constexpr int Separacion = 8;
} // namespace

LienzoGraficoGeneral::LienzoGraficoGeneral(QWidget* parent)
    : QWidget(parent), scrollFilas_(new QScrollBar(Qt::Vertical, this)),
      scrollFranja_(new QScrollBar(Qt::Horizontal, this)) {
    setObjectName(QStringLiteral("PictGraf"));
    scrollFilas_->setObjectName(QStringLiteral("ScrollGraf"));
    scrollFranja_->setObjectName(QStringLiteral("ScrollTemp"));
    // Without tracking, moves would arrive only with a button held, and the day tips need them at
    // all times.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMinimumSize(300, 200);
    // The scroll positions are read while painting, so a repaint is all that a scroll needs.
    connect(scrollFilas_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(scrollFranja_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    scrollFranja_->hide();
}

// Names and bars go by the same index; a name without a bar in the measure is drawn alone.
void LienzoGraficoGeneral::mostrar(const std::vector<QString>& nombres, MedidasGraficoGeneral::Medida medida,
                                   int primerDia) {
    nombres_ = nombres;
    medida_ = std::move(medida);
    primerDia_ = primerDia;
    scrollFranja_->setValue(0);
    // Must come before anchoUtil is read below, because showing or hiding the row scroll bar
    // changes that room.
    colocarBarras();
    anticuado_ = false;
    anchoDibujo_ = anchoUtil();
    update();
}

void LienzoGraficoGeneral::borrar() {
    mostrar({}, {}, 0);
}

// The strip sits on the bottom edge and moves up only while its scroll bar is visible.
QRect LienzoGraficoGeneral::rectFranja() const {
    const int bajo = height() - (scrollFranja_->isVisible() ? scrollFranja_->sizeHint().height() : 0);
    return QRect(0, bajo - AltoFranja, width(), AltoFranja);
}

// The height of the strip's scroll bar is always set aside, shown or not, so the rows keep their
// area when it comes and goes.
QRect LienzoGraficoGeneral::rectBarras() const {
    const int ancho = width() - (scrollFilas_->isVisible() ? scrollFilas_->sizeHint().width() : 0);
    const int bajo = height() - AltoFranja - Separacion - scrollFranja_->sizeHint().height();
    return QRect(0, AltoCabecera, ancho, std::max(0, bajo - AltoCabecera));
}

int LienzoGraficoGeneral::anchoUtil() const {
    return std::max(0, rectBarras().width() - AnchoNombres - MargenDerecho);
}

// Uses the full width of the widget, as the row scroll bar stops above the strip.
MedidasGraficoGeneral::Franja LienzoGraficoGeneral::franjaActual() const {
    return MedidasGraficoGeneral::franja(qint64(width()) * TwipsPorPixel, int(medida_.dias.size()));
}

// Runs on new data and on every resize, since both change what fits.
void LienzoGraficoGeneral::colocarBarras() {
    const int filas = int(nombres_.size());
    const int sb = scrollFranja_->sizeHint().height();
    const MedidasGraficoGeneral::Franja f = franjaActual();
    const bool desplazable = !medida_.dias.empty() && f.modo == MedidasGraficoGeneral::Franja::Desplazable;
    scrollFranja_->setVisible(desplazable);
    scrollFranja_->setRange(0, desplazable ? f.maximoDesplazamiento : 0);
    scrollFranja_->setGeometry(0, height() - sb, width(), sb);
    const int alto = height() - AltoFranja - Separacion - sb - AltoCabecera;
    const int caben = std::max(1, alto / AltoFila);
    // With 200 pixels, 11 rows fit: 11 rows need 191 and show no bar, while 20 need 344 and give a
    // range of 0 to 9, so that the last position ends on the last row.
    if (filas * AltoFila + 4 > alto) {
        const int w = scrollFilas_->sizeHint().width();
        scrollFilas_->setGeometry(width() - w, AltoCabecera, w, std::max(0, alto));
        scrollFilas_->setRange(0, std::max(0, filas - caben));
        scrollFilas_->setPageStep(std::min(std::max(1, filas - caben), caben));
        scrollFilas_->show();
    } else {
        // Back to the first row, so that an old position does not return when the bar is shown
        // again.
        scrollFilas_->setValue(0);
        scrollFilas_->hide();
    }
}

// A resize while hidden, or of the height alone, only moves the scroll bars. The signal goes out
// once, on the change that makes the drawing stale, and an empty chart never becomes stale.
void LienzoGraficoGeneral::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    colocarBarras();
    if (!isVisible() || e->oldSize().width() == e->size().width()) return;
    if (dimensionado_ && !anticuado_ && !nombres_.empty()) {
        anticuado_ = true;
        emit quedoAnticuado();
    }
    dimensionado_ = true;
    // While stale, the saved room stays as it was, and so do the bar lengths and the mouse hits.
    if (!anticuado_) anchoDibujo_ = anchoUtil();
}

QStringList LienzoGraficoGeneral::rotulos() const {
    if (nombres_.empty() || anticuado_) return {};
    return {QStringLiteral("0"), medida_.rotuloMedio, medida_.rotuloFinal};
}

// With todas set it draws every row at the room of the given size, stale or not, and without
// clipping; otherwise it draws the visible rows at the room of the last drawing.
void LienzoGraficoGeneral::pintar(QPainter& p, const QSize& tam, int filaInicial, int desplFranja,
                                  bool todas) const {
    if (nombres_.empty()) return;
    const int anchoBarras = todas ? tam.width() : rectBarras().width();
    const int room = todas ? std::max(0, anchoBarras - AnchoNombres - MargenDerecho) : anchoDibujo();
    const qint64 roomTwips = qint64(room) * TwipsPorPixel;
    const QFont fuente = p.font();
    const QFontMetrics fm(fuente);
    // Captions over the bars.
    p.setPen(Qt::black);
    const int yRotulo = AltoCabecera - 4;
    if (todas || !anticuado_) {
        p.drawText(AnchoNombres, yRotulo, QStringLiteral("0"));
        p.drawText(AnchoNombres + room / 2 - fm.horizontalAdvance(medida_.rotuloMedio) / 2, yRotulo,
                   medida_.rotuloMedio);
        p.drawText(AnchoNombres + room - fm.horizontalAdvance(medida_.rotuloFinal), yRotulo, medida_.rotuloFinal);
    }
    // The rows.
    const int top = AltoCabecera;
    const int bajo = todas ? top + int(nombres_.size()) * AltoFila : rectBarras().bottom();
    p.save();
    // Keeps a last row that fits only in part from running into the strip.
    if (!todas) p.setClipRect(QRect(0, top, anchoBarras, bajo - top + 1));
    for (int i = filaInicial; i < int(nombres_.size()); ++i) {
        const int y = top + (i - filaInicial) * AltoFila;
        if (y > bajo) break;
        const bool pulsada = i == pulsada_;
        // Pressing the bar makes the name bold and red, pressing the name only red.
        if (pulsada && pulsadaBarra_) {
            QFont f = p.font();
            f.setBold(true);
            p.setFont(f);
        }
        p.setPen(pulsada ? ColorPulsado : Qt::black);
        // ElideNone leaves the name whole; the bar, painted afterwards, covers whatever part of a
        // long name it reaches.
        p.drawText(2, y + AltoBarra - 2, fm.elidedText(nombres_[std::size_t(i)], Qt::ElideNone, AnchoNombres - 4));
        if (pulsada && pulsadaBarra_) p.setFont(fuente);
        const qint64 ancho = std::size_t(i) < medida_.barras.size()
                                 ? MedidasGraficoGeneral::anchoBarra(medida_.barras[std::size_t(i)], roomTwips,
                                                                    medida_.escalaBarras)
                                 : 0;
        if (ancho > 0) {
            p.setPen(Qt::black);
            p.setBrush(pulsada ? ColorPulsado : ColorBarra);
            p.drawRect(QRectF(AnchoNombres, y, double(ancho) / TwipsPorPixel, AltoBarra));
        }
    }
    QFont f = p.font();
    f.setBold(false);
    p.setFont(f);
    p.restore();
    p.setPen(Qt::black);
    p.drawLine(AnchoNombres, top, AnchoNombres, bajo);
    // The strip of days.
    const QRect franja = todas ? QRect(0, bajo + Separacion, tam.width(), AltoFranja) : rectFranja();
    p.setPen(Qt::lightGray);
    p.setBrush(Qt::NoBrush);
    p.drawRect(franja.adjusted(0, 0, -1, -1));
    const MedidasGraficoGeneral::Franja fr =
        MedidasGraficoGeneral::franja(qint64(franja.width()) * TwipsPorPixel, int(medida_.dias.size()));
    const qint64 altoTwips = qint64(franja.height()) * TwipsPorPixel;
    p.setPen(Qt::NoPen);
    p.setBrush(ColorDia);
    // Stops at the shorter of the two lists, the days or their positions.
    for (std::size_t i = 0; i < medida_.dias.size() && i < fr.izquierdas.size(); ++i) {
        const qint64 alto = MedidasGraficoGeneral::altoDia(medida_.dias[i], altoTwips, medida_.escalaDias);
        if (alto <= 0) continue;
        // One scroll step is 100 twips: position 3 moves the days 20 pixels to the left.
        const double x = double(fr.izquierdas[i] - qint64(desplFranja) * 100) / TwipsPorPixel;
        // At least one pixel, or the days of a long period would vanish.
        const double w = std::max(1.0, double(fr.anchoDia) / TwipsPorPixel);
        const double h = double(alto) / TwipsPorPixel;
        if (x + w < 0 || x > franja.width()) continue;
        // QRect::bottom is the last row inside the rectangle, so the 1 puts the foot of the column
        // on the true lower edge.
        p.drawRect(QRectF(franja.left() + x, franja.bottom() + 1 - h, w, h));
    }
}

// A hidden scroll bar counts as position 0, here and in the mouse searches.
void LienzoGraficoGeneral::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintar(p, size(), scrollFilas_->isVisible() ? scrollFilas_->value() : 0,
           scrollFranja_->isVisible() ? scrollFranja_->value() : 0, false);
}

// Ten rows give 18 + 170 + 8 + 69 + 2 = 267 pixels of height.
QImage LienzoGraficoGeneral::imagenCompleta(int ancho) const {
    const int alto = AltoCabecera + int(nombres_.size()) * AltoFila + Separacion + AltoFranja + 2;
    QImage img(QSize(ancho, alto), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    // A painter on an image does not take the widget's font by itself.
    p.setFont(font());
    pintar(p, img.size(), 0, 0, true);
    return img;
}

// The row under the point, on its name or its bar, or -1 for the gaps and the blank beyond the
// bar. enBarra is written only when a row is found, so callers set it to false first.
int LienzoGraficoGeneral::filaEn(const QPoint& pos, bool* enBarra) const {
    const QRect r = rectBarras();
    if (!r.contains(pos)) return -1;
    const int fila = (pos.y() - AltoCabecera) / AltoFila + (scrollFilas_->isVisible() ? scrollFilas_->value() : 0);
    if (fila < 0 || fila >= int(nombres_.size())) return -1;
    // At y = 60, unscrolled, 42 / 17 gives row 2 and the remainder 8 is inside the bar; at y = 67
    // the remainder is 15, in the gap.
    if ((pos.y() - AltoCabecera) % AltoFila >= AltoBarra) return -1;
    const qint64 roomTwips = qint64(anchoDibujo()) * TwipsPorPixel;
    const qint64 ancho = std::size_t(fila) < medida_.barras.size()
                             ? MedidasGraficoGeneral::anchoBarra(medida_.barras[std::size_t(fila)], roomTwips,
                                                                medida_.escalaBarras)
                             : 0;
    // A bar of 300 twips is 20 pixels long and answers from x = 93 to 114, one pixel of grace
    // included.
    const bool barra = pos.x() >= AnchoNombres && pos.x() <= AnchoNombres + ancho / TwipsPorPixel + 1 && ancho > 0;
    if (!barra && pos.x() >= AnchoNombres) return -1;
    if (enBarra) *enBarra = barra;
    return fila;
}

// Adds the scroll that pintar subtracts. Each day answers one pixel beyond both sides, and where
// two overlap the earlier one wins.
int LienzoGraficoGeneral::diaEn(const QPoint& pos) const {
    const QRect r = rectFranja();
    if (!r.contains(pos) || medida_.dias.empty()) return -1;
    const MedidasGraficoGeneral::Franja fr = franjaActual();
    const qint64 x = qint64(pos.x()) * TwipsPorPixel +
                     (scrollFranja_->isVisible() ? qint64(scrollFranja_->value()) * 100 : 0);
    for (std::size_t i = 0; i < fr.izquierdas.size(); ++i)
        if (x >= fr.izquierdas[i] - 15 && x <= fr.izquierdas[i] + fr.anchoDia + 15) return int(i);
    return -1;
}

// Only bars have a tip; over a name or a gap any tip is hidden. Returning true ends the event
// here.
bool LienzoGraficoGeneral::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        bool barra = false;
        const int fila = filaEn(h->pos(), &barra);
        if (fila >= 0 && barra && std::size_t(fila) < medida_.textosBarra.size())
            QToolTip::showText(h->globalPos(), medida_.textosBarra[std::size_t(fila)], this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

// A press off the rows leaves no row marked, but clicFondo goes out wherever the press falls.
void LienzoGraficoGeneral::mousePressEvent(QMouseEvent* e) {
    bool barra = false;
    pulsada_ = filaEn(e->position().toPoint(), &barra);
    pulsadaBarra_ = barra;
    emit clicFondo();
    update();
}

void LienzoGraficoGeneral::mouseReleaseEvent(QMouseEvent*) {
    pulsada_ = -1;
    pulsadaBarra_ = false;
    update();
}

// Over a day the tip is sent on each move, and over the rows it is hidden. Elsewhere, as between
// the days, nothing is sent and the last state stands.
void LienzoGraficoGeneral::mouseMoveEvent(QMouseEvent* e) {
    const int dia = diaEn(e->position().toPoint());
    if (dia >= 0 && std::size_t(dia) < medida_.textosDia.size()) {
        // The position in the strip is the number of days after the first one: index 0 is
        // primerDia_ itself.
        const QString fecha = QLocale().toString(DiaNumero::aFecha(primerDia_ + dia), QStringLiteral("dd-MMM-yyyy"));
        emit tipDia(QStringLiteral("TOTALES DIARIOS:\r\n") + fecha + QStringLiteral("\r\n") +
                    medida_.textosDia[std::size_t(dia)]);
    } else if (rectBarras().contains(e->position().toPoint())) {
        emit ocultarTip();
    }
}
