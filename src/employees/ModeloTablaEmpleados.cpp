#include "employees/ModeloTablaEmpleados.h"

#include "employees/ModeloEmpleados.h"
#include "platform/Mensajes.h"

#include <QBrush>
#include <QColor>

const std::vector<ColumnaLista>& ColumnasListaEmpleados() {
    static const std::vector<ColumnaLista> c = {
        {"Apodo", kvApodo, 1600},          {"Nombre", kvNombre, 1200},
        {"Apellidos", kvApellidos, 1600},  {"Dpto", kvDpto, 1400},
        {"TipoContrato", kvTipoContrato, 1400}, {"Antigüedad", kvFechaAntig, 1050},
        {"Cese", kvCese, 1050},            {"Nacido", kvFechaNac, 1050},
        {"Tfno1", kvTfno1, 1000},          {"Tfno2", kvTfno2, 1000},
        {"Calle", kvCalle, 2600},          {"Ciudad", kvCiudad, 1600},
        {"Provincia", kvProvincia, 1200},  {"DP", kvDP, 600},
        {"Pais", kvPais, 1000},            {"Email", kvEmail, 2600},
        {"NºSegSoc", kvNumSegSocial, 1150}, {"Observaciones", kvObservaciones, 4000},
    };
    return c;
}

ModeloTablaEmpleados::ModeloTablaEmpleados(ModeloEmpleados& modelo, QObject* parent)
    : QAbstractTableModel(parent), modelo_(modelo) {}

int ModeloTablaEmpleados::campoDeColumna(int columna) {
    const auto& c = ColumnasListaEmpleados();
    return columna >= 0 && columna < int(c.size()) ? c[std::size_t(columna)].campo : -1;
}

int ModeloTablaEmpleados::columnaDeCampo(int campo) {
    const auto& c = ColumnasListaEmpleados();
    for (int i = 0; i < int(c.size()); ++i)
        if (c[std::size_t(i)].campo == campo) return i;
    return -1;
}

int ModeloTablaEmpleados::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : modelo_.filas();
}

int ModeloTablaEmpleados::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ColumnasListaEmpleados().size());
}

QVariant ModeloTablaEmpleados::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= modelo_.filas()) return {};
    const int campo = campoDeColumna(index.column());
    const int clave = modelo_.clave(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return modelo_.empleado(clave).texto(campo);
    case Qt::ToolTipRole:
        return modelo_.pendiente(clave) ? QStringLiteral("Cambio pendiente de guardar") : QVariant();
    case Qt::BackgroundRole:
        return modelo_.pendiente(clave) ? QBrush(QColor(0xFF, 0xF6, 0xD5)) : QVariant();
    default: return {};
    }
}

QVariant ModeloTablaEmpleados::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const auto& c = ColumnasListaEmpleados();
    if (section < 0 || section >= int(c.size())) return {};
    return QString::fromUtf8(c[std::size_t(section)].titulo);
}

Qt::ItemFlags ModeloTablaEmpleados::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool ModeloTablaEmpleados::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= modelo_.filas()) return false;
    const int campo = campoDeColumna(index.column());
    const int clave = modelo_.clave(index.row());
    QString texto = value.toString().trimmed();
    const int maximo = Empleados::LongitudMaxima(campo);
    if (maximo > 0 && texto.size() > maximo) texto.truncate(maximo);
    if (texto == modelo_.empleado(clave).texto(campo)) return true; // nothing changes
    const MotivoRechazo r = modelo_.ponerValor(clave, campo, texto);
    switch (r) {
    case MotivoRechazo::Ninguno:
    case MotivoRechazo::ApodoDuplicado: // taken; the save on closing refuses it
        break;
    case MotivoRechazo::ApodoVacio:
        MsgBox(QStringLiteral("No es posible dejar en blanco el campo \"Apodo\""),
               Msg::Information | Msg::HelpButton, {}, 1003);
        return false;
    default:
        if (Varios::EsCampoFecha(campo)) {
            MsgBox(QStringLiteral("Fecha incorrecta en el campo \"%1\"")
                       .arg(headerData(index.column(), Qt::Horizontal).toString()),
                   Msg::Information | Msg::HelpButton, {}, 1043);
        } else {
            MsgBox(QStringLiteral("Error: es probable que se haya introducido un valor erróneo"),
                   Msg::Exclamation);
        }
        return false;
    }
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    emit valorCambiado(clave, campo);
    return true;
}

void ModeloTablaEmpleados::recargar() {
    beginResetModel();
    endResetModel();
}

void ModeloTablaEmpleados::reordenar(const std::function<void()>& cambio) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList antes = persistentIndexList();
    std::vector<int> claves;
    claves.reserve(std::size_t(antes.size()));
    for (const QModelIndex& i : antes) claves.push_back(modelo_.clave(i.row()));
    cambio();
    QModelIndexList despues;
    despues.reserve(antes.size());
    for (qsizetype k = 0; k < antes.size(); ++k) {
        const int fila = modelo_.fila(claves[std::size_t(k)]);
        despues << (fila >= 0 ? index(fila, antes[k].column()) : QModelIndex());
    }
    changePersistentIndexList(antes, despues);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
