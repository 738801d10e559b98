#include "grids/weekly/ModeloSemanal.h"

#include "core/VariosHorario.h"
#include "grids/monthly/ModeloHorarios.h"

#include <QFont>

namespace {
const QColor kFijo(0xF0, 0xF0, 0xF0);
}

ModeloSemanal::ModeloSemanal(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloSemanal::ponerDatos(Semanal::Datos datos) {
    beginResetModel();
    datos_ = std::move(datos);
    puestos_.clear();
    resalteFila_ = resalteCol_ = -1;
    endResetModel();
}

void ModeloSemanal::ponerPuestos(std::vector<int> puestos) {
    puestos_ = std::move(puestos);
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ModeloSemanal::ponerResalte(int fila, int col, int color) {
    const int fa = resalteFila_, ca = resalteCol_;
    resalteFila_ = fila;
    resalteCol_ = col;
    resalteColor_ = color;
    if (fa >= 0 && fa < rowCount() && ca >= 0) emit dataChanged(index(fa, ca), index(fa, ca));
    if (fila >= 0 && fila < rowCount() && col >= 0) emit dataChanged(index(fila, col), index(fila, col));
}

bool ModeloSemanal::refrescarEmpleado(Database& db, int idEmpleado, int* fila, int* filas) {
    const std::optional<Semanal::BloqueNuevo> b = Semanal::leerBloque(db, datos_, idEmpleado);
    if (!b) return false;
    const int f = b->fila;
    if (b->antes == b->despues()) {
        Semanal::quitarBloque(datos_, *b);
        Semanal::ponerBloque(datos_, *b);
        emit dataChanged(index(f, 0), index(f + b->antes - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, f, f + b->antes - 1);
    } else {
        beginRemoveRows({}, f, f + b->antes - 1);
        Semanal::quitarBloque(datos_, *b);
        endRemoveRows();
        beginInsertRows({}, f, f + b->despues() - 1);
        Semanal::ponerBloque(datos_, *b);
        endInsertRows();
    }
    if (fila) *fila = f;
    if (filas) *filas = b->despues();
    return true;
}

void ModeloSemanal::quitarComentario(int idEmpleado, int dia) {
    datos_.comentariosBorrados.insert(CargaPeriodo::clave(idEmpleado, dia));
    for (int d = 0; d < 7; ++d) {
        if (datos_.dias[std::size_t(d)] != dia) continue;
        const int h = Semanal::colHoras(d);
        for (int f = datos_.filaDe(idEmpleado); f >= 0 && f < datos_.numFilas() &&
                                                datos_.filas[std::size_t(f)].idEmpleado == idEmpleado;
             ++f) {
            Semanal::Celda& c = datos_.celda(f, h);
            if (!c.comentario) continue;
            c.comentario = false;
            const QModelIndex i = index(f, columnaModelo(h));
            emit dataChanged(i, i);
        }
    }
}

int ModeloSemanal::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : datos_.numFilas();
}

int ModeloSemanal::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Semanal::kColumnas - 1;
}

QVariant ModeloSemanal::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int f = index.row();
    const int c = columnaGrid(index.column());
    const Semanal::Celda& celda = datos_.celda(f, c);
    switch (role) {
    case Qt::DisplayRole:
        return celda.texto;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (f == resalteFila_ && index.column() == resalteCol_) return Varios::ColorAQColor(resalteColor_);
        if (celda.color) return Varios::ColorAQColor(celda.color);
        return c == Semanal::kColTotal ? kFijo : QColor(Qt::white);
    case Qt::FontRole:
        if (celda.negrita || c == Semanal::kColTotal) {
            QFont fuente;
            fuente.setBold(true);
            return fuente;
        }
        return {};
    case ModeloHorarios::ComentarioRole:
        return celda.comentario;
    case IdEmpleadoRole:
        return datos_.idEmpleado(f);
    default:
        return {};
    }
}

QVariant ModeloSemanal::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal) {
        const int c = columnaGrid(section);
        const int d = Semanal::diaDeColumna(c);
        switch (role) {
        case Qt::DisplayRole:
            if (c == Semanal::kColTotal) return QStringLiteral("Total\n(hh:mm)");
            if (d < 0) return QString();
            return Semanal::textoFecha(datos_.dias[std::size_t(d)]) + QLatin1Char('\n') +
                   Semanal::textoDiaSemana(datos_.dias[std::size_t(d)]);
        case DiaRole:
            return datos_.diaColumna(c);
        case FestivoRole:
            return d >= 0 && datos_.festivo[std::size_t(d)];
        case PuestosRole:
            return d >= 0 && std::size_t(d) < puestos_.size() ? puestos_[std::size_t(d)] : -1;
        default:
            return {};
        }
    }
    if (section < 0 || section >= datos_.numFilas()) return {};
    const Semanal::Fila& fila = datos_.filas[std::size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        // The name on every range row and the sort value on the total row: the
        // header shows equal texts of a block as one cell (CabeceraNombresSemana).
        return datos_.celda(section, 0).texto;
    case Qt::FontRole:
        if (datos_.celda(section, 0).negrita) {
            QFont fuente;
            fuente.setBold(true);
            return fuente;
        }
        return {};
    case IdEmpleadoRole:
        return fila.idEmpleado;
    case SeparadorRole:
        return fila.tipo == Semanal::TipoFila::Separador;
    case Qt::BackgroundRole:
        return section == datos_.filaAzul ? QVariant(QColor(Qt::blue)) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags ModeloSemanal::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
