#pragma once

#include "grids/monthly/RellenoHorarios.h"

#include <QAbstractTableModel>
#include <vector>

// The monthly grid's day cells as a table model: one row per employee shown,
// one column per day (column 0 is the first day). The names and sort values
// are the vertical header; the day headers the horizontal one.
class ModeloHorarios : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles {
        ComentarioRole = Qt::UserRole + 1, // bool: the cell holds a comment
        ColorFondoRole,                    // int: final background (program colour)
        FestivoRole,                       // bool (header): holiday column
        ValorOrdenRole,                    // QString (vertical header): sort value
        IdEmpleadoRole,                    // int (vertical header)
        DiaRole,                           // int (horizontal header): day number
    };

    explicit ModeloHorarios(QObject* parent = nullptr);

    const Horario::Datos& datos() const { return datos_; }
    Horario::Datos& datos() { return datos_; }
    // Takes a new fill (one model reset).
    void ponerDatos(Horario::Datos datos);
    // The cells of rows fila1..fila2 and day indexes dia1..dia2 changed in
    // datos(): repaint them.
    void celdasCambiadas(int fila1, int fila2, int dia1, int dia2);
    // The staffing check: per day, 1 short, 0 met; empty when not shown.
    void ponerPuestos(std::vector<int> puestos);
    const std::vector<int>& puestos() const { return puestos_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    Horario::Datos datos_;
    std::vector<int> puestos_;
};
