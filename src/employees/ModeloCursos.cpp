/*
 * Presents one employee's courses to a Qt grid and carries typed values back into the
 * CursosEmpleado it points to. Reads go through texto(), while setData() trims, checks and stores
 * a value, turning the blank last row into a course when something is typed there. The list is not
 * owned: ponerCursos() swaps the pointer inside a model reset, and a null pointer gives a grid
 * without rows. Accepted edits and deletions end by calling alCambiar, if one is set.
 */
#include "employees/ModeloCursos.h"

#include "core/FechasTexto.h"
#include "employees/CursosEmpleado.h"
#include "platform/Mensajes.h"

namespace {
CursosEmpleado::Columna columnaCursos(int columna) {
    switch (columna) {
    case ModeloCursos::ColCurso: return CursosEmpleado::ColNombre;
    case ModeloCursos::ColFecha: return CursosEmpleado::ColFecha;
    default: return CursosEmpleado::ColValoracion;
    }
}
} // namespace

ModeloCursos::ModeloCursos(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloCursos::ponerCursos(CursosEmpleado* cursos) {
    beginResetModel();
    cursos_ = cursos;
    endResetModel();
}

int ModeloCursos::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !cursos_) return 0;
    // One row more than there are courses: with 2 courses the grid has rows 0 to 2, and row 2 is
    // the blank one. texto() returns empty text for it.
    return cursos_->filas() + 1;
}

int ModeloCursos::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QString ModeloCursos::texto(int fila, int columna) const {
    if (!cursos_ || fila < 0 || fila >= cursos_->filas()) return {};
    const Curso& c = cursos_->fila(fila);
    switch (columna) {
    case ColCurso: return c.nombre;
    case ColFecha: return Fechas::TextoFecha(c.fecha);
    default: return c.valoracion;
    }
}

QVariant ModeloCursos::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return texto(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && index.column() == ColFecha) return int(Qt::AlignCenter);
    return {};
}

QVariant ModeloCursos::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Vertical) return cursos_ && section == cursos_->filas() ? QStringLiteral("*") : QString();
    switch (section) {
    case ColCurso: return QStringLiteral("Curso");
    case ColFecha: return QStringLiteral("Fecha");
    default: return QStringLiteral("Valoración");
    }
}

Qt::ItemFlags ModeloCursos::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool ModeloCursos::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!cursos_ || !index.isValid() || role != Qt::EditRole) return false;
    const QString t = value.toString().trimmed();
    const CursosEmpleado::Columna col = columnaCursos(index.column());
    if (const auto rechazo = CursosEmpleado::Rechazo(col, t)) {
        // Only a refused date offers the help button and its help context.
        const bool fecha = col == CursosEmpleado::ColFecha;
        MsgBox(*rechazo, Msg::Information | (fecha ? Msg::HelpButton : 0), {},
               fecha ? CursosEmpleado::AyudaFecha : 0);
        return false;
    }
    int fila = index.row();
    if (fila == cursos_->filas()) {
        if (t.isEmpty()) return false; // nothing typed on the new row
        // The blank row itself becomes the course, so the row announced as inserted is the next
        // blank one below it: with 2 courses, typing in row 2 inserts row 3.
        beginInsertRows({}, fila + 1, fila + 1);
        fila = cursos_->nuevo();
        endInsertRows();
    }
    if (!cursos_->ponerTexto(fila, col, t)) return false;
    emit dataChanged(this->index(fila, 0), this->index(fila, 2));
    // The "*" of the vertical header moves down when a course is added.
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    if (alCambiar) alCambiar();
    return true;
}

bool ModeloCursos::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || !cursos_ || row < 0 || count <= 0) return false;
    // The blank row cannot be removed: with 3 courses, row 2 and count 5 give hasta = 3, so only
    // row 2 goes.
    const int hasta = std::min(row + count, cursos_->filas());
    if (hasta <= row) return false;
    beginRemoveRows({}, row, hasta - 1);
    // From the last row up, so that a deletion does not move the rows still to be deleted.
    for (int f = hasta - 1; f >= row; --f)
        cursos_->eliminar(f);
    endRemoveRows();
    if (alCambiar) alCambiar();
    return true;
}
