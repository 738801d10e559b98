/*
 * Paints the lines of a day view and answers the mouse over them. One mapping serves both: a
 * line's place is its index less the first visible line, and rectBarra turns minutes into pixels,
 * so painting, lighting, tooltips and double clicks agree on where a bar is. The content is lent
 * by the caller, and scrolling changes the first line alone. Lit bars are remembered by their
 * index in that content and turn red at the repaint that follows.
 */
#include "dayviews/LienzoDia.h"

#include "shifttypes/AbrirIntroducir.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

namespace {
// Whole pixels, remainder dropped: the pitch of 270 is 18, a bar's height of 210 is 14, a right
// margin of 1600 is 106.
int px(int twips) {
    return twips / LienzoDia::Twips;
}
} // namespace

LienzoDia::LienzoDia(const EstiloLienzo& estilo, QWidget* parent) : QWidget(parent), estilo_(estilo) {
    setObjectName(QStringLiteral("Picture2"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    abrirTurno = [](int id, int dia) { AbrirIntroducir::AbrirIntroducirHorario(id, dia); };
}

QColor LienzoDia::colorTrabajo() {
    return QColor(0x99, 0xB4, 0xD1); // the active title bar of the classic scheme
}

// Keeps the pointer, so the content must outlive its display; null leaves the canvas empty. The
// lit set is emptied because its indices belong to the former content. The first visible line
// stays as it was.
void LienzoDia::mostrar(const ContenidoDia* contenido) {
    c_ = contenido;
    lit_.clear();
    update();
}

void LienzoDia::ponerPrimeraLinea(int linea) {
    linea = std::max(0, linea);
    if (linea == primera_) return;
    primera_ = linea;
    update();
}

int LienzoDia::lineasVisibles() const {
    return height() / px(Paso);
}

int LienzoDia::izqMarco() const {
    return px(estilo_.izqMarco);
}

int LienzoDia::anchoMarco() const {
    return std::max(0, width() - izqMarco() - px(estilo_.margenDerecho));
}

// With a frame 720 wide, minutes 480 to 900 run from 240 to 450 within it. A bar that reaches the
// day's end is set to the frame's edge, so rounding leaves no gap, and a width of at least 1 keeps
// a very short bar visible.
QRect LienzoDia::rectBarra(const BarraDia& b) const {
    const double s = double(anchoMarco()) / 1440.0;
    const int top = (b.linea - primera_) * px(Paso);
    const int izq = izqMarco() + int(s * b.desde);
    const int der = b.pasaDia || b.hasta >= 1440 ? izqMarco() + anchoMarco() : izqMarco() + int(s * b.hasta);
    return QRect(izq, top, std::max(1, der - izq), px(AltoBarra));
}

int LienzoDia::barraEn(const QPoint& p) const {
    if (!c_) return -1;
    const int linea = primera_ + p.y() / px(Paso);
    for (std::size_t i = 0; i < c_->barras.size(); ++i) {
        const BarraDia& b = c_->barras[i];
        if (b.linea == linea && rectBarra(b).contains(p)) return int(i);
    }
    return -1;
}

bool LienzoDia::sobreRotulo(const QPoint& p) const {
    // Integer division rounds towards zero, so without this test a point just above the canvas
    // would count as the first row.
    if (!c_ || p.y() < 0) return false;
    const int paso = px(Paso);
    const int i = primera_ + p.y() / paso;
    if (i >= int(c_->lineas.size())) return false;
    const LineaDia& l = c_->lineas[std::size_t(i)];
    const int top = (i - primera_) * paso;
    if (l.tipo == LineaDia::Cabecera) {
        QFont negrita = font();
        negrita.setBold(true);
        const int ancho = QFontMetrics(negrita).horizontalAdvance(l.texto);
        return QRect(px(estilo_.izqCabecera), top, ancho, paso).contains(p);
    }
    if (l.tipo == LineaDia::Mensaje) return false;
    return QRect(px(estilo_.izqNombre), top, px(estilo_.anchoNombre) - 4, paso).contains(p) ||
           QRect(izqMarco(), top, anchoMarco(), px(AltoBarra)).contains(p);
}

void LienzoDia::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!c_) return;
    const int paso = px(Paso);
    // The extra lines cover a row cut by the lower edge: a height of 400 holds 22 whole lines.
    const int ultima = std::min<int>(int(c_->lineas.size()), primera_ + height() / paso + 2);
    const int xm = izqMarco();
    const int wm = anchoMarco();
    QFont negrita = font();
    negrita.setBold(true);
    for (int i = primera_; i < ultima; ++i) {
        const LineaDia& l = c_->lineas[std::size_t(i)];
        const int top = (i - primera_) * paso;
        if (l.tipo == LineaDia::Cabecera) {
            p.setFont(negrita);
            p.drawText(QRect(px(estilo_.izqCabecera), top, width(), paso), Qt::AlignVCenter, l.texto);
            p.setFont(font());
            continue;
        }
        if (l.tipo == LineaDia::Mensaje) {
            p.drawText(QRect(px(estilo_.izqNombre), top, width(), paso), Qt::AlignVCenter, l.texto);
            continue;
        }
        if (l.negrita) p.setFont(negrita);
        if (l.rojo) p.setPen(QColor(255, 0, 0));
        p.drawText(QRect(px(estilo_.izqNombre), top, px(estilo_.anchoNombre) - 4, paso),
                   Qt::AlignVCenter | Qt::AlignLeft, l.texto);
        p.setFont(font());
        p.fillRect(QRect(xm, top, wm, px(AltoBarra)), Qt::white);
        p.setPen(Qt::gray);
        p.drawRect(QRect(xm, top, wm, px(AltoBarra)));
        p.setPen(palette().color(QPalette::WindowText));
        if (estilo_.totales)
            p.drawText(QRect(xm + wm + 6, top, px(1500), paso), Qt::AlignVCenter | Qt::AlignLeft, l.total);
    }
    for (std::size_t i = 0; i < c_->barras.size(); ++i) {
        const BarraDia& b = c_->barras[i];
        if (b.linea < primera_ || b.linea >= ultima) continue;
        const QRect r = rectBarra(b);
        // Being lit wins over the bar's own colour, and that over the shared colours for absence
        // and work.
        const QColor color = lit_.count(int(i)) ? QColor(255, 0, 0)
                             : b.color.isValid() ? b.color
                             : b.ausencia()      ? colorAusencia()
                                                 : colorTrabajo();
        p.fillRect(r, color);
        p.setPen(Qt::black);
        // One pixel less, because the outline of drawRect reaches one past the rectangle's width
        // and height; this way it stays inside the area mouseMoveEvent repaints.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void LienzoDia::mouseMoveEvent(QMouseEvent* e) {
    const int b = barraEn(e->position().toPoint());
    if (b >= 0) {
        if (!c_->barras[std::size_t(b)].resalta) return;
        // Lights add up: moving straight from one bar to the next keeps both red, and a repaint is
        // asked only for a bar newly lit.
        if (lit_.insert(b).second) update(rectBarra(c_->barras[std::size_t(b)]));
    } else if (!lit_.empty() && !(estilo_.luzSobreRotulos && sobreRotulo(e->position().toPoint()))) {
        lit_.clear();
        update();
    }
}

void LienzoDia::leaveEvent(QEvent* e) {
    if (!lit_.empty()) {
        lit_.clear();
        update();
    }
    QWidget::leaveEvent(e);
}

void LienzoDia::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!c_ || !abrirTurno) return;
    const QPoint p = e->position().toPoint();
    const int b = barraEn(p);
    if (b >= 0) {
        const BarraDia& barra = c_->barras[std::size_t(b)];
        // A bar without a day of its own opens the content's day.
        abrirTurno(barra.idEmpleado, barra.dia ? barra.dia : c_->dia);
        return;
    }
    // Off a bar, a row of its own day (the month chart) opens that day, worked or not.
    const int linea = primera_ + p.y() / px(Paso);
    if (linea < 0 || linea >= int(c_->lineas.size())) return;
    const LineaDia& l = c_->lineas[std::size_t(linea)];
    const bool enMarco = p.x() >= izqMarco() && p.x() < izqMarco() + anchoMarco() &&
                         p.y() - (linea - primera_) * px(Paso) < px(AltoBarra);
    if (l.dia > 0 && l.idEmpleado > 0 && enMarco) abrirTurno(l.idEmpleado, l.dia);
}

void LienzoDia::wheelEvent(QWheelEvent* e) {
    // A wheel step counts 120, so a delta of 240 goes up two lines; a delta smaller than a step is
    // dropped, not summed.
    const int pasos = e->angleDelta().y() / 120;
    if (pasos == 0) return;
    ponerPrimeraLinea(primera_ - pasos);
    emit lineasCambiadas();
}

bool LienzoDia::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const int b = barraEn(h->pos());
        if (b >= 0)
            QToolTip::showText(h->globalPos(), c_->barras[std::size_t(b)].tooltip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}
