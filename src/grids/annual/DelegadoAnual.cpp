#include "grids/annual/DelegadoAnual.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>

QWidget* DelegadoAnual::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    QWidget* w = DelegadoHorarios::createEditor(parent, option, index);
    if (w) w->setObjectName(QStringLiteral("txtCellEditor"));
    return w;
}

bool DelegadoAnual::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool flecha = k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Up ||
                            k->key() == Qt::Key_Down;
        auto* editor = qobject_cast<QWidget*>(o);
        QAbstractItemView* vista = nullptr;
        for (QWidget* w = editor ? editor->parentWidget() : nullptr; w && !vista; w = w->parentWidget())
            vista = qobject_cast<QAbstractItemView*>(w);
        // An arrow commits the editor, then moves the current cell; at the
        // grid's edge the move is ignored, the value written all the same.
        if (flecha && vista && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            QKeyEvent copia(QEvent::KeyPress, k->key(), k->modifiers());
            QCoreApplication::sendEvent(vista, &copia);
            return true;
        }
        // Tab and Shift+Tab commit and close the editor; the grid keeps the
        // keyboard on the same day (the view's own Tab would open an editor
        // on the next day, its stored text taken for typing).
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && editor) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return DelegadoHorarios::eventFilter(o, e);
}
