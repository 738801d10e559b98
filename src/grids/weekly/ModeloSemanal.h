#pragma once

#include "grids/weekly/RellenoSemanal.h"

#include <QAbstractTableModel>
#include <vector>

class Database;

// The weekly grid as a table model: one model row per grid row under the two
// header rows, one model column per grid column after the name column (model
// column c is grid column c + 1). The names are the vertical header; the days
// the horizontal one (painted by CabeceraSemana).
class ModeloSemanal : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles {
        DiaRole = Qt::UserRole + 20, // int (horizontal header): the column's day number, as Datos::diaColumna
        FestivoRole,                 // bool (horizontal header)
        PuestosRole,                 // int (horizontal header): -1 not shown, 0 met, 1 short
        IdEmpleadoRole,              // int (vertical header, cells)
        SeparadorRole,               // bool (vertical header)
    };

    explicit ModeloSemanal(QObject* parent = nullptr);

    const Semanal::Datos& datos() const { return datos_; }
    // Takes a new fill (one model reset).
    void ponerDatos(Semanal::Datos datos);
    // The staffing check per day (0 met, 1 short); empty when not shown.
    void ponerPuestos(std::vector<int> puestos);
    const std::vector<int>& puestos() const { return puestos_; }
    // A cell shown in another colour (the pending swap's blink); -1 none.
    void ponerResalte(int fila, int col, int color);
    // Lays an employee's block out again from the company (after a write):
    // its rows are replaced, the others stay. False when the whole grid must
    // be filled again. fila and filas receive the block's new rows.
    bool refrescarEmpleado(Database& db, int idEmpleado, int* fila = nullptr, int* filas = nullptr);
    // Clears the comment mark of an employee-day where it is drawn.
    void quitarComentario(int idEmpleado, int dia);

    static int columnaGrid(int columnaModelo) { return columnaModelo + 1; }
    static int columnaModelo(int columnaGrid) { return columnaGrid - 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    Semanal::Datos datos_;
    std::vector<int> puestos_;
    int resalteFila_ = -1;
    int resalteCol_ = -1;
    int resalteColor_ = 0;
};
