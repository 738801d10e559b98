#pragma once

#include "rules/Regla.h"

#include <QAbstractTableModel>

// The findings of a review as the results window lists them: "Empleado",
// "Día inicial" and "Revisión", the message in dark red; at most the number
// of rows the options allow, the total kept apart.
class ModeloResultados : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { Empleado = 0, Dia = 1, Revision = 2 };
    using QAbstractTableModel::QAbstractTableModel;
    // The first `maximo` rows of a review (all when maximo is below 1), of
    // `total` found (the rows given when that is more).
    void poner(Resultados filas, int maximo = 0, std::size_t total = 0);
    const Resultados& filas() const { return filas_; }
    // How many rows the review found, shown or not.
    std::size_t total() const { return total_; }
    // A click on a column header: "Día inicial" sorts by the days as dates,
    // its direction alternating over the whole run of the program (the first
    // click ascending); the other columns sort as text, each click reversing
    // the list's last direction.
    void clicCabecera(int columna);
    Qt::SortOrder direccion() const { return ascendente_ ? Qt::AscendingOrder : Qt::DescendingOrder; }

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(filas_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int s, Qt::Orientation o, int rol) const override;

private:
    void ordenar(int columna, bool ascendente);
    Resultados filas_;
    std::size_t total_ = 0;
    bool ascendente_ = true;
};
