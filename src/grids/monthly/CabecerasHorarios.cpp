/*
 * Paints the grids' headers: CabeceraDias for the days of a ModeloHorarios, CabeceraNombres for
 * names with an optional sort value, CabeceraActual for a model's plain captions. Each remembers a
 * current section, set through ponerActual(), which it shades darker; this changes the painting
 * and not the selection. colorFijo(), oscuro() and rejilla() give the three a common look.
 */
#include "grids/monthly/CabecerasHorarios.h"

#include "core/VariosHorario.h"
#include "grids/monthly/ModeloHorarios.h"

#include <QPainter>

QColor colorFijo(const QWidget* w) {
    return w->palette().button().color();
}

namespace {
// Goes through the program's integer colour because Oscurece() works on that form.
QColor oscuro(const QColor& c) {
    return Varios::ColorAQColor(Varios::Oscurece(Varios::QColorAColor(c)));
}
// Draws only the right and bottom edges, so neighbouring sections do not double their line.
void rejilla(QPainter* p, const QRect& r) {
    p->setPen(QColor(160, 160, 160));
    p->drawLine(r.topRight(), r.bottomRight());
    p->drawLine(r.bottomLeft(), r.bottomRight());
}
} // namespace

CabeceraDias::CabeceraDias(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    // Qt holds section widths to this minimum, so a larger one would widen narrow day columns.
    setMinimumSectionSize(4);
}

void CabeceraDias::ponerActual(int columna) {
    if (actual_ == columna) return;
    actual_ = columna;
    // The sections are painted on the viewport, so that is the widget to refresh.
    viewport()->update();
}

void CabeceraDias::paintSection(QPainter* p, const QRect& r, int s) const {
    const auto* m = qobject_cast<const ModeloHorarios*>(model());
    if (!m) return;
    const bool festivo = m->headerData(s, Qt::Horizontal, ModeloHorarios::FestivoRole).toBool();
    QColor fondo = colorFijo(this);
    QColor texto = festivo ? QColor(Qt::red) : QColor(Qt::black);
    const auto& puestos = m->puestos();
    // A flag for this day means the staffing check is on: true paints red, false green, and either
    // hides the current-day shade. An empty list leaves the normal colours.
    if (std::size_t(s) < puestos.size()) {
        if (puestos[std::size_t(s)]) {
            fondo = QColor(Qt::red);
            // Red text would vanish on the red ground.
            if (festivo) texto = Qt::white;
        } else {
            fondo = QColor(Qt::green);
        }
    } else if (s == actual_) {
        fondo = oscuro(fondo);
    }
    p->fillRect(r, fondo);
    rejilla(p, r);
    p->setPen(texto);
    // Only the carriage return goes; a line feed stays and still breaks the caption.
    const QString t = m->headerData(s, Qt::Horizontal).toString().remove(QLatin1Char('\r'));
    p->drawText(r, Qt::AlignCenter, t);
}

CabeceraNombres::CabeceraNombres(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
}

void CabeceraNombres::ponerActual(int fila) {
    if (actual_ == fila) return;
    actual_ = fila;
    viewport()->update();
}

// One section holds both parts: widths 120 and 50 make a header 170 wide, with the names in 0 to
// 119 and the sort value in 120 to 169.
void CabeceraNombres::ponerAnchos(int nombres, int orden) {
    anchoNombres_ = nombres;
    anchoOrden_ = orden;
    setFixedWidth(nombres + orden);
    updateGeometry();
    viewport()->update();
}

QSize CabeceraNombres::sizeHint() const {
    return {anchoNombres_ + anchoOrden_, QHeaderView::sizeHint().height()};
}

void CabeceraNombres::paintSection(QPainter* p, const QRect& r, int s) const {
    const QColor fondo = colorFijo(this);
    const QRect nombre(r.left(), r.top(), anchoNombres_, r.height());
    const QRect orden(r.left() + anchoNombres_, r.top(), anchoOrden_, r.height());
    p->fillRect(nombre, s == actual_ ? oscuro(fondo) : fondo);
    p->fillRect(orden, fondo);
    rejilla(p, nombre);
    // With width 0 the rectangle is empty, but rejilla() would still draw its lines at the name's
    // edge.
    if (anchoOrden_ > 0) rejilla(p, orden);
    p->setPen(Qt::black);
    p->drawText(nombre.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                model()->headerData(s, Qt::Vertical).toString());
    if (anchoOrden_ > 0)
        p->drawText(orden.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    model()->headerData(s, Qt::Vertical, ModeloHorarios::ValorOrdenRole).toString());
}

// Unlike the other two headers, it accepts clicks and leaves the resize mode alone.
CabeceraActual::CabeceraActual(Qt::Orientation orientacion, QWidget* parent) : QHeaderView(orientacion, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
}

void CabeceraActual::ponerActual(int seccion) {
    if (actual_ == seccion) return;
    actual_ = seccion;
    viewport()->update();
}

QColor CabeceraActual::fondo(int seccion) const {
    return seccion == actual_ ? oscuro(colorFijo(this)) : colorFijo(this);
}

void CabeceraActual::paintSection(QPainter* p, const QRect& r, int s) const {
    if (!model()) return;
    p->fillRect(r, fondo(s));
    rejilla(p, r);
    const QVariant fuente = model()->headerData(s, orientation(), Qt::FontRole);
    // Without a font from the model, the painter keeps the one it has.
    if (fuente.canConvert<QFont>()) p->setFont(fuente.value<QFont>());
    p->setPen(Qt::black);
    const Qt::Alignment a = orientation() == Qt::Horizontal ? Qt::AlignCenter : (Qt::AlignVCenter | Qt::AlignLeft);
    p->drawText(r.adjusted(3, 0, -2, 0), a, model()->headerData(s, orientation()).toString());
}
