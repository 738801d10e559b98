#pragma once

#include "rules/Regla.h"

#include <QAbstractTableModel>

// The findings of a review: "Empleado", "Día inicial" and "Revisión", the
// message in dark red.
class ModeloResultados : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void poner(Resultados filas);
    const Resultados& filas() const { return filas_; }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(filas_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int s, Qt::Orientation o, int rol) const override;

private:
    Resultados filas_;
};
