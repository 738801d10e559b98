#pragma once

#include <QAbstractTableModel>
#include <functional>

class CursosEmpleado;

// The courses of the employee shown on the card as a grid: "Curso", "Fecha",
// "Valoración", and an empty last row where a new course is typed. A typed
// value is trimmed and checked (50 characters for the course, a date or
// nothing for the date, 12 characters for the assessment); a refused value
// is told and not stored.
class ModeloCursos : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { ColCurso = 0, ColFecha = 1, ColValoracion = 2 };

    explicit ModeloCursos(QObject* parent = nullptr);
    // The courses shown (nullptr: none); the grid is reset.
    void ponerCursos(CursosEmpleado* cursos);
    // Called after every change a planner makes to the courses.
    std::function<void()> alCambiar;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    // The text of a cell as the grid shows it.
    QString texto(int fila, int columna) const;

private:
    CursosEmpleado* cursos_ = nullptr;
};
