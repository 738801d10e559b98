#include "grids/monthly/ModeloHorarios.h"

#include "core/VariosHorario.h"

ModeloHorarios::ModeloHorarios(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloHorarios::ponerDatos(Horario::Datos datos) {
    beginResetModel();
    datos_ = std::move(datos);
    puestos_.clear();
    endResetModel();
}

void ModeloHorarios::celdasCambiadas(int fila1, int fila2, int dia1, int dia2) {
    emit dataChanged(index(fila1, dia1), index(fila2, dia2));
}

void ModeloHorarios::ponerPuestos(std::vector<int> puestos) {
    puestos_ = std::move(puestos);
    emit headerDataChanged(Qt::Horizontal, 0, Horario::kDias - 1);
}

int ModeloHorarios::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : datos_.numFilas();
}

int ModeloHorarios::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Horario::kDias;
}

QVariant ModeloHorarios::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int f = index.row();
    const int d = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return datos_.celda(f, d).texto;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case ColorFondoRole:
        return datos_.fondo(f, d);
    case Qt::BackgroundRole:
        return Varios::ColorAQColor(datos_.fondo(f, d));
    case ComentarioRole:
        return datos_.celda(f, d).comentario();
    case Qt::ToolTipRole:
        return datos_.celda(f, d).notas.isEmpty() ? QVariant() : QVariant(datos_.celda(f, d).notas);
    default:
        return {};
    }
}

QVariant ModeloHorarios::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal) {
        if (section < 0 || section >= Horario::kDias) return {};
        const Horario::Dia& dia = datos_.dias[std::size_t(section)];
        switch (role) {
        case Qt::DisplayRole:
            return dia.cabecera;
        case FestivoRole:
            return dia.festivo;
        case DiaRole:
            return dia.dia;
        default:
            return {};
        }
    }
    if (section < 0 || section >= datos_.numFilas()) return {};
    const Horario::Fila& fila = datos_.filas[std::size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return fila.nombre;
    case ValorOrdenRole:
        return fila.valorOrden;
    case IdEmpleadoRole:
        return fila.idEmpleado;
    default:
        return {};
    }
}

Qt::ItemFlags ModeloHorarios::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
