/*
 * Keeps the rows of a review for a table view, cuts them to a maximum and sorts them in place on
 * header clicks. poner replaces the rows, data reads them by column, and clicCabecera chooses the
 * direction that ordenar applies. Both changes happen inside a model reset, so attached views
 * reload everything.
 */
#include "rules/ModeloResultados.h"

#include "platform/Collation.h"

#include <QColor>
#include <algorithm>

namespace {
// The direction of the last sort by "Día inicial", for the whole run.
bool& fechaAscendente() {
    // Starts false because clicCabecera flips it before sorting, which makes the first click
    // ascending.
    static bool f = false;
    return f;
}
} // namespace

void ModeloResultados::poner(Resultados filas, int maximo, std::size_t total) {
    beginResetModel();
    // Must come before the cut: 700 rows with maximo 600 and total 0 give a total_ of 700 and 600
    // rows kept.
    total_ = std::max(total, filas.size());
    if (maximo > 0 && filas.size() > std::size_t(maximo)) filas.resize(std::size_t(maximo));
    filas_ = std::move(filas);
    endResetModel();
}

QVariant ModeloResultados::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= int(filas_.size())) return {};
    const FilaResultado& f = filas_[std::size_t(i.row())];
    if (rol == Qt::DisplayRole) {
        switch (i.column()) {
        case Empleado: return f.empleado;
        case Dia: return f.dia;
        case Revision: return f.mensaje;
        }
    }
    if (rol == Qt::ForegroundRole && i.column() == Revision) return QColor(170, 0, 0);
    return {};
}

QVariant ModeloResultados::headerData(int s, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || rol != Qt::DisplayRole) return {};
    switch (s) {
    case Empleado: return QStringLiteral("Empleado");
    case Dia: return QStringLiteral("Día inicial");
    case Revision: return QStringLiteral("Revisión");
    }
    return {};
}

void ModeloResultados::clicCabecera(int columna) {
    if (columna == Dia) {
        fechaAscendente() = !fechaAscendente();
        ordenar(columna, fechaAscendente());
    } else if (columna == Empleado || columna == Revision) {
        ordenar(columna, !ascendente_);
    }
}

void ModeloResultados::ordenar(int columna, bool ascendente) {
    beginResetModel();
    // Being stable, a sort by employee after one by day keeps each employee's days in order. Equal
    // rows must compare false in both directions, as std::stable_sort requires.
    std::stable_sort(filas_.begin(), filas_.end(), [&](const FilaResultado& a, const FilaResultado& b) {
        int c = 0;
        if (columna == Dia)
            c = a.diaNum < b.diaNum ? -1 : a.diaNum > b.diaNum ? 1 : 0;
        else if (columna == Empleado)
            c = Collation::comparar(a.empleado, b.empleado);
        else
            c = Collation::comparar(a.mensaje, b.mensaje);
        return ascendente ? c < 0 : c > 0;
    });
    ascendente_ = ascendente;
    endResetModel();
}
