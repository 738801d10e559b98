#pragma once

#include <QStringList>
#include "employees/DelegadoCeldas.h"

#include <optional>

// The editors of the employee list's cells: the department column drops the
// list of departments in use (its first item empty, which clears it), or takes
// a typed name; the other columns are line editors held to the field's length
// ("Número máximo de caracteres: 50", 250 for Observaciones).
class DelegadoEmpleados : public DelegadoCeldas {
    Q_OBJECT
public:
    // The department list is read once, when the department column is first
    // edited (so opening the list does not wait for it).
    explicit DelegadoEmpleados(QObject* parent = nullptr);

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

    // The departments in use, as the list offers them (empty first).
    static QStringList DepartamentosEnUso();

protected:
    QWidget* crearEditor(QWidget* parent, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const override;

private:
    const QStringList& departamentos() const;
    mutable std::optional<QStringList> departamentos_;
};
