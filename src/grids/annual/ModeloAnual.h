#pragma once

#include "grids/annual/RellenoAnual.h"

#include <QAbstractTableModel>
#include <functional>

// The annual grid's cells as a table model: twelve month rows by 31 day
// columns; the month names are the vertical header, the day numbers the
// horizontal one. A typed text goes to the commit the window sets.
class ModeloAnual : public QAbstractTableModel {
    Q_OBJECT
public:
    using Confirmar = std::function<void(int mes, int dia, const QString& texto)>;

    explicit ModeloAnual(QObject* parent = nullptr);

    const Anual::Datos& datos() const { return datos_; }
    void ponerDatos(Anual::Datos datos);
    // The text of one cell (month and day from 1), as a value typed into it
    // was written.
    void ponerTexto(int mes, int dia, const QString& texto);
    void ponerConfirmar(Confirmar c) { confirmar_ = std::move(c); }
    // Three-letter month names (a narrow printout).
    void ponerAcortar(bool acortar);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The month name as the grid shows it: full and capitalised.
    static QString nombreMes(int mes, bool acortar = false);

private:
    Anual::Datos datos_;
    Confirmar confirmar_;
    bool acortar_ = false;
};
