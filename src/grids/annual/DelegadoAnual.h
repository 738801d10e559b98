#pragma once

#include "grids/monthly/DelegadoHorarios.h"

// The annual grid's cells paint as the monthly grid's; the editor typed into
// a cell is the shared "txtCellEditor". The arrows in the editor commit and
// move the current cell instead of moving the caret; Tab commits and closes it.
class DelegadoAnual : public DelegadoHorarios {
    Q_OBJECT
public:
    using DelegadoHorarios::DelegadoHorarios;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
