/*
 * Shows one employee's summary as a strip of tabs above two panels, one of days and one of hours
 * or amounts. The setters of employee, period and department store their value in r_ and call
 * Refresca, which computes, has Redibuja repaint the strip and refill the panels, and then emits
 * OnRefresca. Changing the tab goes only through Redibuja and shows results already computed.
 * While invalidado_ is set nothing is computed and the exports give no data. The layout measures
 * are held in twips and converted by pixeles, but anchoPestanya_ is in pixels.
 */
#include "statistics/ctlResumenEmple.h"

#include "printing/LibroExcel.h"

#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "database/BaseDatosTiposTurno.h"
#include "incidences/FormatoIncidencias.h"
#include "platform/KvError.h"
#include "statistics/ModeloEstadisticas.h"

#include "platform/Mensajes.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <climits>

namespace {
int pixeles(int twips) {
    return twips / 15;
}
constexpr int MargenPaneles = 180; // left of both panels
constexpr int AnchoSobrante = 400; // control width less the panels' width
constexpr int AltoDias = 2340;
constexpr int AltoHoras = 2260;
constexpr int Separacion = 200; // between the strip and the panels and between them
} // namespace

// One panel of the summary: rows of a label at the left and a value ending
// at a fixed right edge, titles bold and underlined.
class PanelResumen : public QWidget {
public:
    // Rellena fills these by position, so the order of the fields matters.
    struct Fila {
        QString etiqueta;
        QString valor;
        bool negrita = false;
        bool titulo = false;
        bool hueco = false; // a wider gap before the row
    };
    explicit PanelResumen(QWidget* parent) : QWidget(parent) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    void poner(QList<Fila> filas) {
        filas_ = std::move(filas);
        update();
    }
    const QList<Fila>& filas() const { return filas_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        int y = 80 / 15;
        const int x = 120 / 15;
        // Values end at half the panel's width, but not before pixel 186 (2800 / 15): a panel 400
        // wide aligns them at 200, one 300 wide at 186.
        const int derecha = std::max(2800 / 15, width() / 2);
        for (const Fila& f : filas_) {
            // Taken afresh from the widget for each row, so the bold or underline of one row does
            // not pass to the next.
            QFont fuente = font();
            fuente.setBold(f.negrita || f.titulo);
            fuente.setUnderline(f.titulo);
            p.setFont(fuente);
            const QFontMetrics m(fuente);
            if (f.hueco) y += 60 / 15;
            p.drawText(x, y + m.ascent(), f.etiqueta);
            if (!f.valor.isEmpty())
                p.drawText(derecha - m.horizontalAdvance(f.valor), y + m.ascent(), f.valor);
            // A title leaves 12 pixels below it, any other row 4.
            y += m.height() + (f.titulo ? 180 : 60) / 15;
        }
    }

private:
    QList<Fila> filas_;
};

ctlResumenEmple::ctlResumenEmple(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ctlRes"));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, fondo.color(QPalette::Base));
    setPalette(fondo);
    colorMarcos_ = fondo.color(QPalette::Base);
    pictDias_ = new PanelResumen(this);
    pictDias_->setObjectName(QStringLiteral("pictDias"));
    pictHoras_ = new PanelResumen(this);
    pictHoras_->setObjectName(QStringLiteral("pictHoras"));
    setBorderStyle(1);
    // Needs both panels to exist already.
    colocarPaneles();
}

// Added up in twips and converted once, which loses less than rounding each part. With a strip of
// 300 twips the height is 5500 / 15 = 366 pixels; the width is 297.
QSize ctlResumenEmple::minimumSizeHint() const {
    return {pixeles(4455),
            pixeles(alturaPestanyas_ + Separacion + AltoDias + Separacion + AltoHoras + Separacion)};
}

// The width given to the panels is the control's less 26 pixels (400 / 15), or 0 in a narrower
// control. With a strip of 300 twips the days start at 500 / 15 = 33 pixels and the hours at 3040
// / 15 = 202.
void ctlResumenEmple::colocarPaneles() {
    const int ancho = std::max(0, width() - pixeles(AnchoSobrante));
    const int arribaDias = alturaPestanyas_ + Separacion;
    pictDias_->setGeometry(pixeles(MargenPaneles), pixeles(arribaDias), ancho, pixeles(AltoDias));
    pictHoras_->setGeometry(pixeles(MargenPaneles), pixeles(arribaDias + AltoDias + Separacion), ancho,
                            pixeles(AltoHoras));
}

void ctlResumenEmple::setAlturaPestanyas(int twips) {
    // A value that is too small is refused with a message and the former height stays.
    if (twips < 200) {
        MsgBox(QStringLiteral("La propiedad AlturaPestanyas no puede ser menor de 200."), Msg::OKOnly);
        return;
    }
    alturaPestanyas_ = twips;
    colocarPaneles();
    // The minimum size depends on the strip's height, so the layout around has to ask for it
    // again.
    updateGeometry();
}

void ctlResumenEmple::setSoloTurnos(bool v) {
    soloTurnos_ = v;
    if (!v) borderStyle_ = 1;
}

// Styles other than 1 are accepted only in shifts-only mode, so setSoloTurnos(true) has to come
// first. Otherwise the control beeps and keeps the border; leaving that mode also brings style 1
// back.
void ctlResumenEmple::setBorderStyle(int estilo) {
    if (soloTurnos_) {
        borderStyle_ = estilo;
    } else {
        if (estilo != 1) QApplication::beep();
        borderStyle_ = 1;
    }
    update();
}

int ctlResumenEmple::NumPestanyas() const {
    // One tab for the shifts and one per incidence type. The shifts tab is there even without
    // types, so the divisions of the width by this number do not divide by zero.
    return glbColIncid.Count() + 1;
}

int ctlResumenEmple::curPestanya() const {
    return curPestanya_;
}

// The new tab is stored before Redibuja, because Rellena reads it to choose the rows. The signal
// goes last, with the former tab and the new one, when the panels already hold the new rows.
void ctlResumenEmple::setCurPestanya(int pestanya) {
    if (pestanya < 0 || pestanya >= NumPestanyas())
        throw KvError(6, QString(), QStringLiteral("ctlResumenEmple/Cur_Pestanya: valor excesivo."));
    const int anterior = curPestanya_;
    if (pestanya == anterior) return;
    curPestanya_ = pestanya;
    Redibuja();
    emit OnPestanyaCambiada(anterior, pestanya);
}

void ctlResumenEmple::Redibuja() {
    update(); // the strip
    Rellena();
}

QString ctlResumenEmple::tituloPestanya(int i) const {
    // Tab 0 is the shifts, and the collection counts from 1, so tab i matches type i directly.
    return i == 0 ? QStringLiteral("Turnos") : glbColIncid.Item(i).Nombre;
}

// Drops characters from the end until the caption fits its tab with a
// margin; a tab too narrow for any margin keeps the whole caption.
QString ctlResumenEmple::RecortaTitulo(const QString& titulo, const QFontMetrics& negrita) const {
    QString r = titulo;
    if (anchoPestanya_ > pixeles(60))
        while (!r.isEmpty() && negrita.horizontalAdvance(r) + pixeles(60) > anchoPestanya_)
            r.chop(1);
    return r;
}

int ctlResumenEmple::MargenTitulo(const QString& titulo, const QFontMetrics& negrita) const {
    // Half of the space left over: a caption of 60 pixels in a tab of 100 starts at 20. One wider
    // than its tab starts at the left edge.
    return std::max(0, (anchoPestanya_ - negrita.horizontalAdvance(titulo)) / 2);
}

void ctlResumenEmple::ActivaPestanyas(QPainter& p) {
    if (soloTurnos_) return;
    ErrorScope pila("ctlResumenEmple \\ ActivaPestanyas");
    const int n = NumPestanyas();
    const int w = anchoPestanya_;
    const int h = pixeles(alturaPestanyas_);
    // The whole strip is filled as inactive and the chosen tab is painted over it. The tabs share
    // a whole number of pixels: a width of 302 with 5 tabs gives 60 each and leaves 2 unpainted at
    // the right.
    p.fillRect(0, 0, n * w, h, noActiveColor_);
    p.fillRect(curPestanya_ * w, 0, w, h, palette().color(QPalette::Window));
    QFont regular = font();
    regular.setBold(false);
    QFont negrita = font();
    negrita.setBold(true);
    const QFontMetrics mNegrita(negrita);
    const QColor marco = palette().color(QPalette::Shadow);
    for (int i = 0; i < n; ++i) {
        // Caught tab by tab, so one caption that fails does not stop the others from being drawn.
        try {
            const bool elegida = i == curPestanya_;
            p.setFont(elegida ? negrita : regular);
            p.setPen(marco);
            // The chosen tab has no line below it and so looks joined to the area of the panels.
            if (!elegida) p.drawLine(i * w, h, (i + 1) * w, h);
            if (i > 0) p.drawLine(i * w, 0, i * w, h);
            // Cut and centred by the bold width whether chosen or not, so a caption keeps its text
            // and position when its tab is selected.
            const QString titulo = RecortaTitulo(tituloPestanya(i), mNegrita);
            const QFontMetrics m(p.font());
            const int y = std::max(0, h / 2 - m.height());
            p.setPen(Qt::black);
            p.drawText(i * w + MargenTitulo(titulo, mNegrita), y + m.ascent(), titulo);
        } catch (...) {
            manejarYSeguir();
        }
    }
}

void ctlResumenEmple::paintEvent(QPaintEvent*) {
    QPainter p(this);
    ActivaPestanyas(p);
    if (borderStyle_ == 1) {
        p.setPen(palette().color(QPalette::Shadow));
        // The outline of drawRect falls one pixel beyond the rectangle's width and height; without
        // the adjustment the right and bottom edges would be lost. It is drawn after the strip,
        // which would otherwise cover it.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ctlResumenEmple::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    anchoPestanya_ = width() / NumPestanyas();
    colocarPaneles();
}

// A release over the strip selects the tab under it; past the last tab or
// outside the control nothing happens.
void ctlResumenEmple::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const QPoint punto = e->position().toPoint();
    // Negative positions are excluded because the division rounds towards zero: -5 / 60 would
    // select tab 0.
    if (!soloTurnos_ && anchoPestanya_ > 0 && punto.y() <= pixeles(alturaPestanyas_) && punto.x() >= 0) {
        const int pestanya = punto.x() / anchoPestanya_;
        if (pestanya < NumPestanyas()) setCurPestanya(pestanya);
    }
    // Sent after any change of tab, and also for a left-button release elsewhere in the control.
    if (rect().contains(punto)) emit Click();
}

QString ctlResumenEmple::ATexto() const {
    return invalidado_ ? QStringLiteral("SIN DATOS") : r_.ATexto();
}

std::unique_ptr<LibroExcel> ctlResumenEmple::AExcel() const {
    return invalidado_ ? nullptr : r_.AExcel();
}

// Each of these setters computes by itself. To change several values with one computation, call
// setInValidado(true), set them, and call setInValidado(false), which refreshes once.
void ctlResumenEmple::setInicio(int dia) {
    r_.inicio = dia;
    Refresca();
}

void ctlResumenEmple::setFin(int dia) {
    r_.fin = dia;
    Refresca();
}

void ctlResumenEmple::setIdEmple(int id) {
    r_.idEmple = id;
    Refresca();
}

void ctlResumenEmple::setDpto(const QString& dpto) {
    r_.Dpto = dpto;
    Refresca();
}

void ctlResumenEmple::setInValidado(bool v) {
    if (v == invalidado_) return;
    invalidado_ = v;
    if (!v) Refresca();
}

void ctlResumenEmple::Refresca() {
    // Leaves without redrawing or emitting OnRefresca, so listeners hear only of attempted
    // computations.
    if (invalidado_ || r_.sinDatos()) return;
    ErrorScope pila("ctlResumenEmple \\ Refresca");
    try {
        // A change of the incidence types shows at the next computation.
        anchoPestanya_ = width() / NumPestanyas();
        // Types may have been removed since the last time; a tab that no longer exists would have
        // neither caption nor result.
        if (curPestanya_ >= NumPestanyas()) curPestanya_ = 0;
        r_.Calcula(glbConexion);
    } catch (...) {
        // After an error the control is still redrawn and OnRefresca is still emitted.
        manejarYSeguir();
    }
    Redibuja();
    emit OnRefresca();
}

// Taken from the panel, so these are the label and value pairs of the selected tab as shown, title
// row included.
QList<QStringList> ctlResumenEmple::filasDias() const {
    QList<QStringList> r;
    for (const auto& f : pictDias_->filas())
        r << QStringList{f.etiqueta, f.valor};
    return r;
}

QList<QStringList> ctlResumenEmple::filasHoras() const {
    QList<QStringList> r;
    for (const auto& f : pictHoras_->filas())
        r << QStringList{f.etiqueta, f.valor};
    return r;
}

void ctlResumenEmple::Rellena() {
    // The panels keep the rows they had.
    if (invalidado_ || !r_.calculado()) return;
    using Fila = PanelResumen::Fila;
    const auto n = [](qint64 v) { return QString::number(v); };
    const auto hs = [this](qint64 m) {
        // Totals are 64-bit but the formatter is given 32 bits; a larger total is held at the
        // limit instead of wrapping round.
        return Fechas::FormateaMinutos(qint32(std::clamp<qint64>(m, INT32_MIN, INT32_MAX)), formatoHs_);
    };
    QList<Fila> dias, horas;
    const int k = curPestanya();
    if (k == 0) {
        const clsEstadistica& e = r_.ResultTurnos();
        dias << Fila{QStringLiteral("DÍAS"), {}, true, true}
             << Fila{QStringLiteral("Días trabajados:"), n(e.DiasTot), true}
             << Fila{QStringLiteral("Festivos:"), n(e.DiasFest)}
             << Fila{QStringLiteral("Laborables: "), n(e.DiasLaborables())};
        // In the order of the absence types 1 to 4, so that each count meets its name in
        // glbTiposEspeciales at i + 1.
        const int especiales[4] = {e.Vacs, e.Enf, e.Permisos, e.Libres};
        for (int i = 0; i < 4; ++i)
            dias << Fila{glbTiposEspeciales[std::size_t(i + 1)].Nombre + QLatin1Char(':'), n(especiales[i]), true};
        // The total splits in two independent ways: 600 minutes with 120 on holidays and 90 at
        // night show 480 working-day and 510 daytime minutes. The last row is the part that is
        // both holiday and night.
        horas << Fila{QStringLiteral("HORAS"), {}, true, true}
              << Fila{QStringLiteral("Horas trabajadas:"), hs(e.HsTotales), true}
              << Fila{QStringLiteral("Festivas:"), hs(e.HsFestivas)}
              << Fila{QStringLiteral("Laborables:"), hs(e.HsLaborables())}
              << Fila{QStringLiteral("Nocturnas:"), hs(e.HsNocturnas)}
              << Fila{QStringLiteral("Diurnas:"), hs(e.HsDiurnas())}
              << Fila{QStringLiteral("Festivas-Nocturnas:"), hs(e.HsFestNoct)};
    } else if (k - 1 < int(r_.ResultIncis().size())) {
        // Results count from 0 and the types from 1: tab 1 shows result 0 and the name of type 1.
        const clsEstadisticaInci& i = r_.ResultIncis()[std::size_t(k - 1)];
        const QString nombre = glbColIncid.Item(k).Nombre;
        using FormatoIncidencias::TextoValor;
        dias << Fila{QStringLiteral("DIAS CON ") + nombre.toUpper(), {}, true, true}
             << Fila{QStringLiteral("Total días:"), n(i.DiasTotales), true}
             << Fila{QStringLiteral("Festivos: "), n(i.DiasFestivos)}
             << Fila{QStringLiteral("Laborables:"), n(i.DiasLaborables())};
        horas << Fila{QStringLiteral("TOTAL ") + nombre, {}, true, true}
              << Fila{QStringLiteral("Totales:"), TextoValor(i.Totales), true}
              << Fila{QStringLiteral("Festivos:"), TextoValor(i.TotalFestivos)}
              << Fila{QStringLiteral("Laborables:"), TextoValor(i.TotalLaborables())}
              << Fila{QStringLiteral("Máximo:"), TextoValor(i.Maximo), true, false, true};
    }
    // A tab without a result reaches this point with both lists empty, which clears the panels.
    pictDias_->poner(dias);
    pictHoras_->poner(horas);
}
