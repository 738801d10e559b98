#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <vector>

class ModeloEmpleados;

// The columns of the employee list, left to right.
struct ColumnaLista {
    const char* titulo;
    int campo;  // KVCampoEmple
    int ancho;  // twips
};
const std::vector<ColumnaLista>& ColumnasListaEmpleados();

// The employee list's table: the rows the employee model shows, in its order
// and under its filter, one column per field of ColumnasListaEmpleados. Edits
// go to the model's batch; a value the model refuses is told through MsgBox
// and not taken. Dates show as dd/MM/yyyy and are typed in any Spanish form.
class ModeloTablaEmpleados : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloTablaEmpleados(ModeloEmpleados& modelo, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static int campoDeColumna(int columna);
    static int columnaDeCampo(int campo);

    // The model changed under the table (load, sort, filter, restore, delete,
    // new row): the table is shown again.
    void recargar();
    // Reorders the rows with `cambio` (a sort): the current cell, the
    // selection and every other kept index stay on their employee and column.
    void reordenar(const std::function<void()>& cambio);

    ModeloEmpleados& modelo() { return modelo_; }

signals:
    // A cell's value was taken into the batch.
    void valorCambiado(int clave, int campo);

private:
    ModeloEmpleados& modelo_;
};
