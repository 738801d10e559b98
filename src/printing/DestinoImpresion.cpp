/*
 * Records drawing calls as Trazo items measured in twips and hands them over page by page. The
 * base class measures text, moves the drawing position and gathers the current page in actual_;
 * NuevaPagina and Terminar pass it to paginaTerminada. There DestinoPaginas stores it, while
 * DestinoImpresora paints it on a QPrinter through reproducirPagina. Once Terminar or Abortar has
 * set terminado_, page-ending calls do nothing until NuevoDocumento starts afresh.
 */
#include "printing/DestinoImpresion.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace {

constexpr double TwipsPorPunto = 20.0;

QStringList lineas(const QString& texto) {
    QString t = texto;
    // The pair has to be folded before the single "\r", or "a\r\nb" would split into three lines
    // instead of two. An empty text gives one empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

QPen pluma(const QColor& c, double ancho) {
    QPen p(c);
    p.setWidthF(ancho);
    // A cosmetic pen ignores the painter's scale, so width 0 stays a one-pixel line at any zoom; a
    // positive width is in twips and scales with the page.
    p.setCosmetic(ancho <= 0);
    return p;
}

} // namespace

GeometriaImpresora GeometriaImpresora::A4(bool horizontal) {
    GeometriaImpresora g;
    const double corto = 210.0 * 1440 / 25.4; // 11906 twips
    const double largo = 297.0 * 1440 / 25.4; // 16838 twips
    const double margen = 5.0 * 1440 / 25.4;  // 283 twips
    g.Width = std::round(horizontal ? largo : corto);
    g.Height = std::round(horizontal ? corto : largo);
    g.MargenX = g.MargenY = std::round(margen);
    // Upright, this leaves 11906 - 566 = 11340 twips of width and 16838 - 566 = 16272 of height.
    g.ScaleWidth = g.Width - 2 * g.MargenX;
    g.ScaleHeight = g.Height - 2 * g.MargenY;
    g.Orientation = horizontal ? 2 : 1;
    return g;
}

GeometriaImpresora GeometriaImpresora::de(const QPrinter& printer, int zoom) {
    const QPageLayout l = printer.pageLayout();
    // Sizes are divided by the zoom because DestinoImpresora multiplies by it when painting. A
    // sheet 595 points wide has 11900 twips at 100 and 5950 at 200, where everything comes out
    // twice as large. Zero or less counts as 100.
    const double z = zoom > 0 ? zoom / 100.0 : 1.0;
    const QRectF hoja = l.fullRectPoints();
    const QRectF area = l.paintRectPoints();
    GeometriaImpresora g;
    g.Width = std::round(hoja.width() * TwipsPorPunto / z);
    g.Height = std::round(hoja.height() * TwipsPorPunto / z);
    g.ScaleWidth = std::round(area.width() * TwipsPorPunto / z);
    g.ScaleHeight = std::round(area.height() * TwipsPorPunto / z);
    g.MargenX = std::round(area.left() * TwipsPorPunto / z);
    g.MargenY = std::round(area.top() * TwipsPorPunto / z);
    g.Orientation = l.orientation() == QPageLayout::Landscape ? 2 : 1;
    g.Zoom = zoom;
    return g;
}

void reproducirPagina(const PaginaGrabada& pagina, QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setBackgroundMode(Qt::TransparentMode);
    for (const Trazo& t : pagina) {
        switch (t.tipo) {
        case Trazo::Texto: {
            p.setFont(t.fuente);
            p.setPen(t.color);
            const QFontMetricsF fm(t.fuente);
            // drawText takes the baseline, while the recorded rectangle starts at the top of the
            // line, so the ascent is added.
            p.drawText(QPointF(t.rect.left(), t.rect.top() + fm.ascent()), t.texto);
            break;
        }
        case Trazo::Linea:
            p.setPen(pluma(t.color, t.ancho));
            p.drawLine(QLineF(t.rect.topLeft(), t.rect.bottomRight()));
            break;
        case Trazo::Caja:
            p.setPen(pluma(t.color, t.ancho));
            p.setBrush(t.relleno.isValid() ? QBrush(t.relleno) : QBrush(Qt::NoBrush));
            p.drawRect(t.rect);
            p.setBrush(Qt::NoBrush);
            break;
        case Trazo::Imagen:
            p.drawImage(t.rect, t.imagen);
            break;
        }
    }
    p.restore();
}

QString DestinoImpresion::FuenteImpresion() {
    // The static initialiser registers the substitution once, on the first call; Qt then falls
    // back to DejaVu Sans where the first family is not installed.
    static const QString nombre = [] {
        const QString n = QStringLiteral("Microsoft Sans Serif");
        QFont::insertSubstitution(n, QStringLiteral("DejaVu Sans"));
        return n;
    }();
    return nombre;
}

DestinoImpresion::DestinoImpresion(const GeometriaImpresora& geo, double offX, double offY)
    : geo_(geo), offX_(offX), offY_(offY) {
    fuente_.setFamily(FuenteImpresion());
    fuente_.setHintingPreference(QFont::PreferNoHinting);
    fuente_.setKerning(false);
}

double DestinoImpresion::ScaleWidth() const {
    return hojaEntera() ? geo_.Width : geo_.ScaleWidth;
}

double DestinoImpresion::ScaleHeight() const {
    return hojaEntera() ? geo_.Height : geo_.ScaleHeight;
}

void DestinoImpresion::setFontName(const QString& nombre) {
    if (fuente_.family() == nombre) return;
    fuente_.setFamily(nombre);
    pixeles_.reset();
}

void DestinoImpresion::setFontSize(double puntos) {
    // The size is kept in tamano_, in points, and reaches the font only in fuentePixeles. An
    // unchanged value returns early, as in the other setters, so the measured widths are not
    // thrown away.
    if (puntos <= 0 || puntos == tamano_) return;
    tamano_ = puntos;
    pixeles_.reset();
}

void DestinoImpresion::setFontBold(bool b) {
    if (fuente_.bold() == b) return;
    fuente_.setBold(b);
    pixeles_.reset();
}

void DestinoImpresion::setFontUnderline(bool b) {
    if (fuente_.underline() == b) return;
    fuente_.setUnderline(b);
    pixeles_.reset();
}

// The one place where the font caches are rebuilt: resetting pixeles_ is enough for medidas_ and
// anchos_ to be renewed at the next use. A size of 8.25 points becomes 165 pixels. The reference
// returned is good only until a setter changes the font.
const QFont& DestinoImpresion::fuentePixeles() const {
    if (!pixeles_) {
        pixeles_ = std::make_unique<QFont>(fuente_);
        // Pixels of the target are twips: a size does not depend on any device.
        pixeles_->setPixelSize(std::max(1, static_cast<int>(std::lround(tamano_ * TwipsPorPunto))));
        medidas_ = std::make_unique<QFontMetricsF>(*pixeles_);
        anchos_.clear();
    }
    return *pixeles_;
}

const QFontMetricsF& DestinoImpresion::medidas() const {
    // Called for its side effect: it creates medidas_ or renews it after a font change.
    fuentePixeles();
    return *medidas_;
}

double DestinoImpresion::ancho(const QString& linea) const {
    const QFontMetricsF& fm = medidas();
    const auto it = anchos_.constFind(linea);
    if (it != anchos_.cend()) return *it;
    // Emptying the whole cache keeps its memory bounded; the only cost is measuring those lines
    // again.
    if (anchos_.size() > 4096) anchos_.clear();
    const double w = fm.horizontalAdvance(linea);
    anchos_.insert(linea, w);
    return w;
}

double DestinoImpresion::TextWidth(const QString& texto) const {
    if (!texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')))
        return ancho(texto);
    double w = 0;
    for (const QString& l : lineas(texto))
        w = std::max(w, ancho(l));
    return w;
}

double DestinoImpresion::TextHeight(const QString& texto) const {
    const QFontMetricsF& fm = medidas();
    if (!texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r'))) return fm.height();
    // A closing line break counts as one more line, so "a\n" is two lines high, matching how far
    // Print moves down.
    return fm.height() * lineas(texto).size();
}

void DestinoImpresion::anadir(Trazo&& t) {
    actual_.push_back(std::move(t));
}

void DestinoImpresion::Print(const QString& texto) {
    const QFont& f = fuentePixeles();
    const QFontMetricsF& fm = medidas();
    // Every line of the text starts at this same x. Afterwards CurrentX is 0 and CurrentY is below
    // the last line, so printing beside the text needs both set again.
    const double x = CurrentX;
    for (const QString& l : lineas(texto)) {
        // An empty line records nothing but still moves CurrentY down.
        if (!l.isEmpty()) {
            Trazo t;
            t.tipo = Trazo::Texto;
            t.rect = QRectF(x, CurrentY, ancho(l), fm.height());
            t.texto = l;
            t.fuente = f;
            t.color = ForeColor;
            anadir(std::move(t));
        }
        CurrentY += fm.height();
    }
    CurrentX = 0;
}

void DestinoImpresion::Linea(double x1, double y1, double x2, double y2) {
    Trazo t;
    t.tipo = Trazo::Linea;
    // The rectangle only carries the two end points and must not be normalized: a line from
    // (0,100) to (50,0) would turn into the other diagonal.
    t.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    t.color = ForeColor;
    t.ancho = DrawWidth;
    anadir(std::move(t));
    CurrentX = x2;
    CurrentY = y2;
}

void DestinoImpresion::Caja(double x1, double y1, double x2, double y2, bool rellena) {
    Trazo t;
    t.tipo = Trazo::Caja;
    t.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    t.color = ForeColor;
    // Otherwise relleno stays an invalid colour, which reproducirPagina draws as an outline
    // without fill.
    if (rellena && FillSolid) t.relleno = FillColor;
    t.ancho = DrawWidth;
    anadir(std::move(t));
    CurrentX = x2;
    CurrentY = y2;
}

void DestinoImpresion::PaintPicture(const QImage& imagen, double x, double y, double w, double h) {
    // A null image leaves no item. Unlike Linea and Caja, a picture does not move the drawing
    // position.
    if (imagen.isNull()) return;
    Trazo t;
    t.tipo = Trazo::Imagen;
    t.rect = QRectF(x, y, w, h);
    t.imagen = imagen;
    anadir(std::move(t));
}

void DestinoImpresion::NuevaPagina() {
    if (terminado_) return;
    paginaTerminada(std::move(actual_), false);
    // paginaTerminada may only read the page, as DestinoImpresora does, so it has to be emptied
    // here or its items would appear again on the next one.
    actual_ = {};
    ++pagina_;
    CurrentX = 0;
    CurrentY = 0;
}

void DestinoImpresion::Terminar() {
    if (terminado_) return;
    terminado_ = true;
    paginaTerminada(std::move(actual_), true);
    actual_ = {};
}

void DestinoImpresion::NuevoDocumento() {
    // Hands over the last page of the document before, and does nothing if that one was already
    // ended or aborted. Whatever was drawn after its end is dropped below.
    Terminar();
    terminado_ = false;
    actual_ = {};
    pagina_ = 0;
    CurrentX = 0;
    CurrentY = 0;
    documentoNuevo(++documentos_);
}

// The current page is discarded without passing through paginaTerminada. After Terminar this has
// no effect, so a finished document is not undone.
void DestinoImpresion::Abortar() {
    if (terminado_) return;
    terminado_ = true;
    actual_ = {};
    documentoAbortado();
}

DestinoPaginas::DestinoPaginas(const GeometriaImpresora& geo, bool conMargenes)
    : DestinoImpresion(geo, conMargenes ? geo.MargenX : 0, conMargenes ? geo.MargenY : 0),
      hoja_(conMargenes) {}

void DestinoPaginas::paginaTerminada(PaginaGrabada&& pagina, bool) {
    paginas_.push_back(std::move(pagina));
}

std::vector<PaginaGrabada> DestinoPaginas::tomarPaginas() {
    std::vector<PaginaGrabada> r = std::move(paginas_);
    // The page still being drawn is added as a copy and stays current, so it is handed out again,
    // with anything added since, when it is finished.
    if (!terminado()) r.push_back(paginaActual());
    // A moved-from vector has no promised content, so it is cleared before being used again.
    paginas_.clear();
    return r;
}

QStringList DestinoPaginas::textos(int i) const {
    const PaginaGrabada* p = nullptr;
    if (i >= 0 && i < static_cast<int>(paginas_.size())) p = &paginas_[i];
    else if (i == static_cast<int>(paginas_.size()) && !terminado()) p = &paginaActual();
    QStringList r;
    if (!p) return r;
    for (const Trazo& t : *p)
        if (t.tipo == Trazo::Texto) r << t.texto;
    return r;
}

// Finds the first item whose whole text is equal. Print records one item per line, so a text with
// line breaks is not found as a whole. The pointer refers to the item in its page, not to a copy,
// and must not outlive it.
const Trazo* DestinoPaginas::buscarTexto(int i, const QString& texto) const {
    const PaginaGrabada* p = nullptr;
    if (i >= 0 && i < static_cast<int>(paginas_.size())) p = &paginas_[i];
    else if (i == static_cast<int>(paginas_.size()) && !terminado()) p = &paginaActual();
    if (!p) return nullptr;
    for (const Trazo& t : *p)
        if (t.tipo == Trazo::Texto && t.texto == texto) return &t;
    return nullptr;
}

DestinoImpresora::DestinoImpresora(QPrinter& printer, int zoom)
    : DestinoImpresion(GeometriaImpresora::de(printer, zoom), 0, 0), printer_(printer) {}

DestinoImpresora::~DestinoImpresora() {
    // Closes a job left open. The printer is held by reference and has to outlive this object.
    if (painter_ && painter_->isActive()) painter_->end();
}

void DestinoImpresora::paginaTerminada(PaginaGrabada&& pagina, bool ultima) {
    if (!correcto_) return;
    // Empty pages are skipped at the start and at the end, but one in between comes out as a blank
    // sheet: A, empty, B, empty prints three sheets. If nothing was drawn at all, no job is
    // started.
    if (pagina.empty() && (ultima || hojas_ == 0)) {
        if (ultima && painter_ && painter_->isActive()) correcto_ = painter_->end();
        return;
    }
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        // begin already opens the first sheet, so newPage is called only from the second one on.
        if (!painter_->begin(&printer_)) {
            correcto_ = false;
            return;
        }
    } else if (!printer_.newPage()) {
        correcto_ = false;
        return;
    }
    painter_->save();
    const double z = impresora().Zoom > 0 ? impresora().Zoom / 100.0 : 1.0;
    // Turns twips into printer dots: at 600 dpi, 1440 twips cover 600 dots, or 1200 with zoom 200.
    // The save and restore around it keep the scale from building up page after page.
    painter_->scale(printer_.logicalDpiX() / 1440.0 * z, printer_.logicalDpiY() / 1440.0 * z);
    reproducirPagina(pagina, *painter_);
    painter_->restore();
    ++hojas_;
    if (ultima) correcto_ = painter_->end() && correcto_;
}

void DestinoImpresora::documentoNuevo(int n) {
    // end comes first in the condition so the painter is closed even after a failure. correcto_ is
    // not set back to true here, so a failure carries over to the next document.
    if (painter_ && painter_->isActive()) correcto_ = painter_->end() && correcto_;
    painter_.reset();
    hojas_ = 0;
    // Runs with no painter active, when printer settings such as the output file can still change;
    // the document's first printed page then begins a new job.
    if (alNuevoDocumento_) alNuevoDocumento_(n);
}

void DestinoImpresora::documentoAbortado() {
    if (painter_ && painter_->isActive()) {
        // abort has to come before end, which would otherwise complete the job.
        printer_.abort();
        painter_->end();
    }
    // A count above 0 shows that this document was painted into the file. Without that test, an
    // older file of the same name could be deleted though nothing had been printed.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty() &&
        hojas_ > 0)
        QFile::remove(printer_.outputFileName());
}
