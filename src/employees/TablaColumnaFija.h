#pragma once

#include "employees/TablaEdicion.h"

// A table whose first column stays in place while the others scroll
// sideways: a second view over the same model and selection shows that
// column on top of the table's own, kept in step with its scrolling and
// sizes.
// The view of the fixed column; it edits its cells for the table.
class VistaColumnaFija : public TablaEdicion {
    Q_OBJECT
public:
    using TablaEdicion::TablaEdicion;
    bool editar(const QModelIndex& index, EditTrigger trigger, QEvent* e) {
        return QTableView::edit(index, trigger, e);
    }
};

class TablaColumnaFija : public TablaEdicion {
    Q_OBJECT
public:
    explicit TablaColumnaFija(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // The delegate of both views; the table moves for both.
    void ponerDelegado(DelegadoCeldas* delegado, bool mueve = true) override;
    // The view that shows the fixed column (events of both are forwarded).
    QTableView* fija() const { return fija_; }
    using QTableView::edit;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers mods) override;
    // A cell of the fixed column is edited in the view that shows it.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* e) override;

private:
    void colocar();
    void columnasDelModelo();

    VistaColumnaFija* fija_;
};
