/*
 * Holds the rows of a comment search as a flat table and sorts them in place. poner() replaces the
 * rows, looking up each name once, and keeps the order of the search. A header click goes through
 * clicCabecera() to ordenar(), which records the direction it used, so that reordenar() can repeat
 * that sort on new rows.
 */
#include "comments/ModeloComentarios.h"

#include "database/BaseDatosEmpleados.h"
#include "platform/Collation.h"
#include "platform/DiaNumero.h"

#include <QLocale>
#include <algorithm>

void ModeloComentarios::poner(const std::vector<BusquedaComentarios::Fila>& filas) {
    beginResetModel();
    filas_.clear();
    filas_.reserve(filas.size());
    for (const auto& f : filas)
        filas_.push_back({f.idDiaEmple, f.dia, BaseDatos::BuscaApodoONombre(f.idEmpleado), f.notas});
    endResetModel();
}

// Gives 0 for a row out of range.
int ModeloComentarios::tag(int fila) const {
    return fila >= 0 && fila < int(filas_.size()) ? filas_[std::size_t(fila)].tag : 0;
}

void ModeloComentarios::ponerComentario(int fila, const QString& texto) {
    if (fila < 0 || fila >= int(filas_.size())) return;
    filas_[std::size_t(fila)].notas = texto;
    emit dataChanged(index(fila, Comentario), index(fila, Comentario));
}

int ModeloComentarios::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(filas_.size());
}

int ModeloComentarios::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : 3;
}

QVariant ModeloComentarios::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= int(filas_.size())) return {};
    const Fila& f = filas_[std::size_t(i.row())];
    if (rol == RolTag) return f.tag;
    if (rol != Qt::DisplayRole && rol != Qt::ToolTipRole) return {};
    switch (i.column()) {
    case Empleado: return f.nombre;
    case Fecha: return QLocale().toString(DiaNumero::aFecha(f.dia), QLocale::ShortFormat);
    case Comentario: return f.notas;
    default: return {};
    }
}

QVariant ModeloComentarios::headerData(int s, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || rol != Qt::DisplayRole) return {};
    static const char* const nombres[] = {"Empleado", "Fecha", "Comentario"};
    return s >= 0 && s < 3 ? QString::fromUtf8(nombres[s]) : QVariant();
}

void ModeloComentarios::ordenar(int columna, bool ascendente) {
    beginResetModel();
    // Stable, so rows with equal keys keep their earlier order: sorting by date and then by name
    // leaves the days of each name in date order. Descending swaps the test to c > 0 and does not
    // reverse the list, so ties hold there too.
    std::stable_sort(filas_.begin(), filas_.end(), [&](const Fila& a, const Fila& b) {
        int c = 0;
        // Dates compare by day number, as their displayed text need not sort by time.
        if (columna == Fecha)
            c = a.dia < b.dia ? -1 : a.dia > b.dia ? 1 : 0;
        else
            c = Collation::comparar(columna == Empleado ? a.nombre : a.notas,
                                    columna == Empleado ? b.nombre : b.notas);
        return ascendente ? c < 0 : c > 0;
    });
    endResetModel();
    ascendenteUltimo_ = ascendente;
}

void ModeloComentarios::clicCabecera(int columna) {
    ultima_ = columna;
    if (columna == Fecha) {
        fechaAscendente_ = !fechaAscendente_;
        ordenar(columna, fechaAscendente_);
    } else {
        // The flag flips before the sort: a first click on "Empleado" sorts descending, and a
        // click on "Comentario" after it ascending.
        textoAscendente_ = !textoAscendente_;
        ordenar(columna, textoAscendente_);
    }
}

void ModeloComentarios::reordenar() {
    // Before the first header click ultima_ is -1 and the search order stays.
    if (ultima_ >= 0) ordenar(ultima_, ascendenteUltimo_);
}
