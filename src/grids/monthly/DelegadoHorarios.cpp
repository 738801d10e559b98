/*
 * Paints a day cell in layers: background, text, comment mark and, last, the focus frame, so each
 * one lies over those before it. Colours, text, font and mark come from the model's roles, except
 * that a selected cell takes the palette's highlight colours instead.
 */
#include "grids/monthly/DelegadoHorarios.h"

#include "grids/monthly/ModeloHorarios.h"

#include <QPainter>

void DelegadoHorarios::dibujaTriangulo(QPainter* p, const QPoint& e) {
    p->setPen(Qt::red);
    // The columns hold 4, 3, 2 and 1 points, which makes the triangle with its right angle at e.
    for (int x = 0; x <= 3; ++x)
        for (int y = 0; x + y <= 3; ++y) p->drawPoint(e.x() + x, e.y() + y);
}

void DelegadoHorarios::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool sel = option.state & QStyle::State_Selected;
    const QRect r = option.rect;
    p->fillRect(r, sel ? option.palette.highlight().color()
                       : index.data(Qt::BackgroundRole).value<QColor>());
    const QString texto = index.data(Qt::DisplayRole).toString();
    if (!texto.isEmpty()) {
        p->setPen(sel ? option.palette.highlightedText().color() : QColor(Qt::black));
        // A cell the model gives a font of its own (the weekly totals, in
        // bold) keeps what that font sets over the grid's.
        const QVariant fuente = index.data(Qt::FontRole);
        // resolve keeps the attributes set in the model's font and fills in the others from the
        // grid's font.
        p->setFont(fuente.canConvert<QFont>() ? qvariant_cast<QFont>(fuente).resolve(option.font) : option.font);
        p->drawText(r, Qt::AlignCenter, texto);
    }
    if (index.data(ModeloHorarios::ComentarioRole).toBool()) dibujaTriangulo(p, r.topLeft());
    if (foco_ > 0 && (option.state & QStyle::State_HasFocus)) {
        QPen pen(QColor(Qt::black), foco_ == 2 ? 2 : 1, foco_ == 2 ? Qt::SolidLine : Qt::DotLine);
        p->setPen(pen);
        // The text is already drawn, so a filled rectangle would cover it.
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(1, 1, -1, -1));
    }
}
