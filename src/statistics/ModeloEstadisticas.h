#pragma once

#include "incidences/SalidaListas.h"
#include "core/OrdenColumnas.h"
#include "statistics/CalculoEstadisticas.h"

#include <QAbstractTableModel>

class QHeaderView;

// The list of a statistics window: one row per employee (per department and
// employee in the department list) and, once a computation has filled it, a
// blank row and the bold "TOTALES" row. The totals are the minutes and days
// of the rows summed as numbers, never read back from the texts shown; a sort
// moves the employee rows only, the two closing rows stay last.
class ModeloEstadisticas : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Tipo { PorEmpleados, PorDepartamentos };
    // What a column shows.
    enum Campo { Nombre, Dpto, Dias, Festivos, Laborables, Vacs, Enf, Permisos, Libres, Huecos,
                 HsTot, HsFest, HsNoct, HsFestNoct };
    static constexpr int RolNumero = Qt::UserRole;       // the value as a number (sort)
    static constexpr int RolEmpleado = Qt::UserRole + 1; // the employee's id (employee rows)
    static constexpr int RolTotales = Qt::UserRole + 2;  // true on the blank and totals rows

    explicit ModeloEstadisticas(Tipo tipo, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // The rows of a computation, closed by the totals.
    void poner(std::vector<FilaEstadistica> filas);
    // No rows and no totals (a rejected or failed computation).
    void vaciar();
    bool conTotales() const { return conTotales_; }
    int filasEmpleado() const { return int(filas_.size()); }
    bool esFilaEmpleado(int fila) const { return fila >= 0 && fila < filasEmpleado(); }
    int empleadoEn(int fila) const;
    const FilaEstadistica& totales() const { return totales_; }

    // A header click: text columns sort by text flipping the list's order,
    // the others by value flipping one direction shared by all of them (the
    // first value sort is ascending). A click on a list without rows sorts
    // nothing and leaves both directions as they are.
    void ordenarColumna(int columna);
    OrdenColumnas& orden() { return orden_; }

    QString texto(int fila, int columna) const;
    Campo campo(int columna) const { return campos_.at(columna); }
    // The list with its headers, widths and texts, for printing and export.
    ContenidoLista contenido() const;
    // The same, with the column widths the list shows under that header.
    ContenidoLista contenidoComoSeVe(const QHeaderView* cabecera) const;
    QStringList cabeceras() const;
    QList<int> anchos() const; // twips

    // The heading of the gaps column and the tip of the totals row, where a
    // window names them otherwise ("Vacíos", "Totales anuales").
    void ponerRotulos(const QString& huecos, const QString& tipTotales);

    // Hours as the lists show them: minutes / 60 to two decimals, the user's
    // decimal separator, no thousands separator (450 is "7,5").
    static QString TextoHoras(qint64 minutos);

private:
    QVariant numero(const FilaEstadistica& f, Campo c) const;
    const FilaEstadistica* fila(int f) const;
    Tipo tipo_;
    QList<Campo> campos_;
    std::vector<FilaEstadistica> filas_;
    FilaEstadistica totales_;
    bool conTotales_ = false;
    OrdenColumnas orden_;
    QString rotuloHuecos_;
    QString tipTotales_;
};
