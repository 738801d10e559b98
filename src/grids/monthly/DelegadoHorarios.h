#pragma once

#include <QStyledItemDelegate>

// Paints a day cell of the monthly grid: its background (holiday, colour
// mode, darkening), the text centred, the selection, and the red corner mark
// of a day with a comment.
class DelegadoHorarios : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The comment mark: ten red points in the top-left corner.
    static void dibujaTriangulo(QPainter* p, const QPoint& esquina);
};
