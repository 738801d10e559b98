#include "grids/annual/DelegadoAnual.h"

#include <QLineEdit>

QWidget* DelegadoAnual::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    QWidget* w = DelegadoHorarios::createEditor(parent, option, index);
    if (w) w->setObjectName(QStringLiteral("txtCellEditor"));
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(20);
    return w;
}
