#pragma once

#include "employees/DelegadoCeldas.h"
#include "platform/SinBusqueda.h"

#include <QTableView>

// A table edited cell by cell through a DelegadoCeldas, as a spreadsheet:
// Enter moves to the next cell of the row, Tab and Shift+Tab move along the
// row (an editor opens there), and no key or click leaves a cell whose
// editor holds a value the model refused: it is told and the editor stays.
class TablaEdicion : public SinBusqueda<QTableView> {
    Q_OBJECT
public:
    explicit TablaEdicion(QWidget* parent = nullptr);

    // The delegate of every cell. A table that moves on (the default) acts on
    // the delegate's salir; one that only shows part of another table's
    // columns lets that table move.
    virtual void ponerDelegado(DelegadoCeldas* delegado, bool mueve = true);
    DelegadoCeldas* delegado() const { return delegado_; }
    // Enter on the last column goes on to the first cell of the next row.
    void ponerEnterPasaDeFila(bool pasa) { enterPasaDeFila_ = pasa; }

    bool editando() const { return delegado_ && delegado_->editando(); }
    // A key that leaves the current cell.
    static bool mueveCelda(const QKeyEvent* e);
    // Writes the open editor; false (told, editor kept) when refused.
    bool terminarEdicion() { return !delegado_ || delegado_->terminarEdicion(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers mods) override;
    // The delegate serves every view of the model: each view acts on its own
    // editors only.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Moves on from a cell as its editor's key asks.
    virtual void salirDe(const QModelIndex& desde, DelegadoCeldas::Salida salida);

private:
    bool propio(const QWidget* editor) const;

    DelegadoCeldas* delegado_ = nullptr;
    bool enterPasaDeFila_ = false;
};
