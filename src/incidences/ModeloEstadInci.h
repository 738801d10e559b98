#pragma once

#include "core/OrdenColumnas.h"
#include "incidences/EstadInci.h"
#include "incidences/SalidaListas.h"

#include <QAbstractTableModel>

// The result list of the incidence statistics: one row per employee, then,
// whenever there are employee rows, a blank row and the bold "TOTALES" row.
// Sorting moves only the employee rows; the two closing rows stay last.
class ModeloEstadInci : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { Empleado, Dias, DiasFest, Total, TotLab, TotFest, Promedio, MaxDia, NumColumnas };
    static constexpr int RolNumero = Qt::UserRole;     // the value as a number
    static constexpr int RolEmpleado = Qt::UserRole + 1; // the employee's id (employee rows)

    explicit ModeloEstadInci(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    void poner(std::vector<FilaEstadInci> filas);
    void vaciar() { poner({}); }
    int filasEmpleado() const { return int(filas_.size()); }
    bool esFilaEmpleado(int fila) const { return fila >= 0 && fila < filasEmpleado(); }
    int empleadoEn(int fila) const { return esFilaEmpleado(fila) ? filas_[std::size_t(fila)].idEmpleado : 0; }
    const TotalesEstadInci& totales() const { return totales_; }

    // A click on a column header: the first column sorts by text, flipping
    // the list's direction; any other by value, flipping one direction shared
    // by all value columns (the first value sort is ascending). A click on a
    // list without rows sorts nothing and leaves both directions as they are.
    void ordenarColumna(int columna);
    Qt::SortOrder ordenLista() const { return orden_.ascendente() ? Qt::AscendingOrder : Qt::DescendingOrder; }
    OrdenColumnas& orden() { return orden_; }

    // The texts of a cell as shown.
    QString texto(int fila, int columna) const;
    // The list with its headers, widths and texts, for printing and export.
    ContenidoLista contenido() const;

    static const QStringList& Cabeceras();
    // Another window's texts for the same columns.
    void ponerCabeceras(const QStringList& cabeceras) { cabeceras_ = cabeceras; }
    static const QList<int>& Anchos(); // twips

private:
    QVariant numero(int fila, int columna) const;
    std::vector<FilaEstadInci> filas_;
    TotalesEstadInci totales_;
    QStringList cabeceras_;
    OrdenColumnas orden_;
};
