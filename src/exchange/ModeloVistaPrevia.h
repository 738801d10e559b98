#pragma once

#include "exchange/TablaImportacion.h"

#include <QAbstractTableModel>

// The rows of the employee import's preview, 18 columns, read-only.
class ModeloVistaPrevia : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void ponerFilas(TablaImportacion::Filas filas);
    const TablaImportacion::Filas& filas() const { return filas_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

private:
    TablaImportacion::Filas filas_;
};
