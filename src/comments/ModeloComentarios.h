#pragma once

#include "comments/BusquedaComentarios.h"

#include <QAbstractTableModel>
#include <QString>
#include <vector>

// The rows of a comment search: "Empleado" (the display name), "Fecha" (the
// short date) and "Comentario". The tag of a row is its IdDiaEmple.
class ModeloComentarios : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { Empleado = 0, Fecha = 1, Comentario = 2 };
    static constexpr int RolTag = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // The rows of a search; the names come from the in-memory employees.
    void poner(const std::vector<BusquedaComentarios::Fila>& filas);
    int tag(int fila) const;
    // Puts a new text into a row's "Comentario" cell.
    void ponerComentario(int fila, const QString& texto);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

    // The column-header click: "Fecha" flips its own direction (the first
    // click sorts from the earliest day); "Empleado" and "Comentario" share
    // one direction that each click flips.
    void clicCabecera(int columna);
    // Sorts again as the last header click left it (after a new search).
    void reordenar();
    int ultimaColumna() const { return ultima_; }

private:
    struct Fila {
        int tag;
        int dia;
        QString nombre;
        QString notas;
    };
    void ordenar(int columna, bool ascendente);
    std::vector<Fila> filas_;
    int ultima_ = -1;
    bool fechaAscendente_ = false;
    bool textoAscendente_ = true; // the list starts ascending: the first click turns it
    bool ascendenteUltimo_ = true;
};
