#include "employees/DelegadoCeldas.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>

DelegadoCeldas::DelegadoCeldas(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* DelegadoCeldas::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    QWidget* editor = crearEditor(parent, option, index);
    editor_ = editor;
    indice_ = index;
    return editor;
}

void DelegadoCeldas::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == editor_) {
        editor_.clear();
        indice_ = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

QWidget* DelegadoCeldas::crearEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    return QStyledItemDelegate::createEditor(parent, option, index);
}

QVariant DelegadoCeldas::valor(QWidget* editor) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->currentText();
    const QMetaProperty p = editor->metaObject()->userProperty();
    return p.isValid() ? p.read(editor) : QVariant();
}

void DelegadoCeldas::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    // Reached only when the view itself commits (never for a refused value
    // of the open editor, which the table writes through terminarEdicion).
    if (editor && model) model->setData(index, valor(editor), Qt::EditRole);
}

bool DelegadoCeldas::escribir() {
    if (!editor_ || !indice_.isValid()) return true;
    auto* modelo = const_cast<QAbstractItemModel*>(indice_.model());
    // The message of a refusal takes the focus from the editor: that is no
    // leave of the cell.
    escribiendo_ = true;
    const bool ok = modelo->setData(indice_, valor(editor_), Qt::EditRole);
    escribiendo_ = false;
    return ok;
}

void DelegadoCeldas::volverAlEditor() {
    if (!editor_) return;
    editor_->setFocus(Qt::OtherFocusReason);
    if (auto* linea = qobject_cast<QLineEdit*>(editor_)) linea->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(editor_); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

bool DelegadoCeldas::terminarEdicion() {
    if (!editor_ || escribiendo_) return !editor_;
    if (!escribir()) {
        volverAlEditor();
        return false;
    }
    QWidget* editor = editor_;
    editor_.clear();
    indice_ = QPersistentModelIndex();
    emit closeEditor(editor, NoHint);
    return true;
}

bool DelegadoCeldas::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto != editor_) return QStyledItemDelegate::eventFilter(objeto, e);
    switch (e->type()) {
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(e);
        Salida salida;
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: salida = Salida::Enter; break;
        case Qt::Key_Tab: salida = Salida::Siguiente; break;
        case Qt::Key_Backtab: salida = Salida::Anterior; break;
        default: return QStyledItemDelegate::eventFilter(objeto, e);
        }
        const QModelIndex desde = indice_;
        if (terminarEdicion()) emit salir(desde, salida);
        return true;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
        // The typed text stays in the editor; nothing is written or dropped.
        return false;
    default: return QStyledItemDelegate::eventFilter(objeto, e);
    }
}
