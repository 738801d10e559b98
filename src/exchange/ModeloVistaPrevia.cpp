#include "exchange/ModeloVistaPrevia.h"

void ModeloVistaPrevia::ponerFilas(TablaImportacion::Filas filas) {
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

int ModeloVistaPrevia::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(filas_.size());
}

int ModeloVistaPrevia::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : TablaImportacion::NumColumnas;
}

QVariant ModeloVistaPrevia::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || rol != Qt::DisplayRole || std::size_t(i.row()) >= filas_.size()) return {};
    return filas_[std::size_t(i.row())][std::size_t(i.column())];
}

QVariant ModeloVistaPrevia::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (rol == Qt::DisplayRole && o == Qt::Vertical) return seccion + 1;
    return {};
}
