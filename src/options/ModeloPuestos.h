#pragma once

#include "options/PuestosOpciones.h"

#include "platform/SinBusqueda.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

// The daily minimum posts list: one row per entry; columns "Tipo de turno",
// "Nº" (edited in place, digits only, at most three) and the seven weekdays
// Monday to Sunday as check boxes.
class ModeloPuestos : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { ColTipo = 0, ColNum = 1, ColLunes = 2, NumColumnas = 9 };
    using QAbstractTableModel::QAbstractTableModel;

    void ponerFilas(std::vector<FilaPuesto> filas);
    const std::vector<FilaPuesto>& filas() const { return filas_; }
    // Appends a row; answers its index.
    int anadir(const FilaPuesto& f);
    void quitar(int fila);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int rol) override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

    // The number as it is stored from a typed text: digits only, at most
    // three; an empty text is 1. nullopt when the text is refused.
    static std::optional<QString> numeroValido(const QString& texto);

signals:
    void editado();

private:
    std::vector<FilaPuesto> filas_;
};

// The in-place editor of the number: only digits, at most three, can be
// typed (a refused key beeps and leaves the text and caret as they were); it
// opens with its text selected, and Enter moves on as Tab does.
class DelegadoNumeroPuestos : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& o, const QModelIndex& i) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* e) override;
};

// The list of posts: no keyboard search; Enter on a number moves on as Tab
// does instead of closing the dialog; Tab on the last cell and Shift+Tab on
// the first leave the list for the dialog's next and previous controls.
class VistaPuestos : public SinBusqueda<QTableView> {
    Q_OBJECT
public:
    using SinBusqueda<QTableView>::SinBusqueda;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool siguiente) override;
};
