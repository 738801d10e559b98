#pragma once

#include "grids/monthly/DelegadoHorarios.h"

// The annual grid's cells paint as the monthly grid's; the editor typed into
// a cell is the shared "txtCellEditor".
class DelegadoAnual : public DelegadoHorarios {
    Q_OBJECT
public:
    using DelegadoHorarios::DelegadoHorarios;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};
