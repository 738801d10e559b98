#include "rules/ModeloResultados.h"

#include <QColor>

void ModeloResultados::poner(Resultados filas) {
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

QVariant ModeloResultados::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= int(filas_.size())) return {};
    const FilaResultado& f = filas_[std::size_t(i.row())];
    if (rol == Qt::DisplayRole) {
        switch (i.column()) {
        case 0: return f.empleado;
        case 1: return f.dia;
        case 2: return f.mensaje;
        }
    }
    if (rol == Qt::ForegroundRole && i.column() == 2) return QColor(170, 0, 0);
    return {};
}

QVariant ModeloResultados::headerData(int s, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || rol != Qt::DisplayRole) return {};
    switch (s) {
    case 0: return QStringLiteral("Empleado");
    case 1: return QStringLiteral("Día inicial");
    case 2: return QStringLiteral("Revisión");
    }
    return {};
}
