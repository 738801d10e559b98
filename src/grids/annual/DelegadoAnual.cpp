#include "grids/annual/DelegadoAnual.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

QWidget* DelegadoAnual::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    QWidget* w = DelegadoHorarios::createEditor(parent, option, index);
    if (w) w->setObjectName(QStringLiteral("txtCellEditor"));
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(20);
    return w;
}

bool DelegadoAnual::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool lateral = k->key() == Qt::Key_Left || k->key() == Qt::Key_Right;
        auto* editor = qobject_cast<QWidget*>(o);
        // The view moves its current cell, which commits the editor first.
        QAbstractItemView* vista = nullptr;
        for (QWidget* w = editor ? editor->parentWidget() : nullptr; w && !vista; w = w->parentWidget())
            vista = qobject_cast<QAbstractItemView*>(w);
        if (lateral && vista && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            QKeyEvent copia(QEvent::KeyPress, k->key(), k->modifiers());
            QCoreApplication::sendEvent(vista, &copia);
            return true;
        }
    }
    return DelegadoHorarios::eventFilter(o, e);
}
