#pragma once

#include <QStyledItemDelegate>

// Paints a day cell of the monthly grid: its background (holiday, colour
// mode, darkening), the text centred, the selection, and the red corner mark
// of a day with a comment; around the current cell, the focus rectangle at the
// weight the grid gives it (none unless the grid sets one).
class DelegadoHorarios : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The focus rectangle: 0 none, 1 light (dotted), 2 heavy.
    void ponerFoco(int grosor) { foco_ = grosor; }
    int foco() const { return foco_; }
    // The comment mark: ten red points in the top-left corner.
    static void dibujaTriangulo(QPainter* p, const QPoint& esquina);

private:
    int foco_ = 0;
};
