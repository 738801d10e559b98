#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

// The editors of a table whose model refuses some values: setData returns
// false for them, having told the planner why. The delegate writes the open
// editor itself, so a refused value never closes it: the editor stays on its
// cell with the text selected for correcting, and nothing already taken is
// touched.
//
// Enter, Tab and Shift+Tab in an editor write it and, when the model took the
// value, close it and ask the table to move (salir). Esc drops the typed
// text. Losing the focus writes nothing: the editor keeps what was typed
// until the planner comes back or the table needs it (terminarEdicion).
class DelegadoCeldas : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Salida { Enter, Siguiente, Anterior };

    explicit DelegadoCeldas(QObject* parent = nullptr);

    // True while an editor is open.
    bool editando() const { return !editor_.isNull(); }
    // Writes the open editor's value and closes it. False when the model
    // refused it (told): the editor stays open with the focus. True when no
    // editor is open.
    bool terminarEdicion();

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const final;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const final;
    // The view let the editor go (closed, Esc, the table shown anew).
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

signals:
    // An editor was written and closed by one of its keys: the table moves on
    // from the cell it edited.
    void salir(const QModelIndex& desde, DelegadoCeldas::Salida salida);

protected:
    // The editor of a cell (the plain one by default).
    virtual QWidget* crearEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const;
    // The value an editor holds, as the model takes it.
    virtual QVariant valor(QWidget* editor) const;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    // Offers the editor's value to the model; false when refused.
    bool escribir();
    void volverAlEditor();

    mutable QPointer<QWidget> editor_;
    mutable QPersistentModelIndex indice_;
    bool escribiendo_ = false;
};
