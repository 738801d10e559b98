#include "grids/annual/ModeloAnual.h"

#include "core/VariosHorario.h"
#include "grids/monthly/ModeloHorarios.h"

#include <QFont>
#include <QLocale>

ModeloAnual::ModeloAnual(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloAnual::ponerDatos(Anual::Datos datos) {
    datos_ = std::move(datos);
    emit dataChanged(index(0, 0), index(Anual::kMeses - 1, Anual::kDias - 1));
}

void ModeloAnual::ponerTexto(int mes, int dia, const QString& texto) {
    datos_.celda(mes, dia).texto = texto;
    emit dataChanged(index(mes - 1, dia - 1), index(mes - 1, dia - 1));
}

void ModeloAnual::ponerAcortar(bool acortar) {
    if (acortar_ == acortar) return;
    acortar_ = acortar;
    emit headerDataChanged(Qt::Vertical, 0, Anual::kMeses - 1);
}

QString ModeloAnual::nombreMes(int mes, bool acortar) {
    QString n = QLocale().standaloneMonthName(mes, QLocale::LongFormat);
    // The narrow form keeps the locale's own case ("ene"); the full name is capitalised.
    if (acortar) return n.left(3);
    if (!n.isEmpty()) n[0] = n[0].toUpper();
    return n;
}

int ModeloAnual::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Anual::kMeses;
}

int ModeloAnual::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Anual::kDias;
}

QVariant ModeloAnual::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int mes = index.row() + 1;
    const int dia = index.column() + 1;
    const Anual::Celda& c = datos_.celda(mes, dia);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c.texto;
    case Qt::BackgroundRole:
        return Varios::ColorAQColor(datos_.fondo(mes, dia));
    case ModeloHorarios::ComentarioRole:
        return c.existe && c.comentario();
    default:
        return {};
    }
}

bool ModeloAnual::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !confirmar_) return false;
    confirmar_(index.row() + 1, index.column() + 1, value.toString());
    return true;
}

QVariant ModeloAnual::headerData(int section, Qt::Orientation o, int role) const {
    if (role == Qt::FontRole && o == Qt::Horizontal) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role == Qt::TextAlignmentRole && o == Qt::Horizontal) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return section + 1;
    return nombreMes(section + 1, acortar_);
}

Qt::ItemFlags ModeloAnual::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (datos_.celda(index.row() + 1, index.column() + 1).existe) f |= Qt::ItemIsEditable;
    return f;
}
