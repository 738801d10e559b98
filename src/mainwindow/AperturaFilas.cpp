/*
 * Filters the events of the watched lists: a mouse press records whether it hit a row, and Enter
 * then opens the current row if it did.
 */
#include "mainwindow/AperturaFilas.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>

AperturaFilas::AperturaFilas(QObject* dueno, std::function<void(QAbstractItemView*, int)> abrir,
                             std::function<void()> alPulsar)
    : QObject(dueno), abrir_(std::move(abrir)), alPulsar_(std::move(alPulsar)) {}

// Mouse presses arrive at the viewport and keys at the view itself, so both need the filter.
void AperturaFilas::vigilar(QAbstractItemView* lista) {
    lista->installEventFilter(this);
    lista->viewport()->installEventFilter(this);
}

bool AperturaFilas::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        if (auto* lista = qobject_cast<QAbstractItemView*>(o->parent()); lista && o == lista->viewport()) {
            *pulsadoEnFila_ = lista->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).isValid();
            if (alPulsar_) alPulsar_();
        }
    } else if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        auto* lista = qobject_cast<QAbstractItemView*>(o);
        if (lista && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            if (*pulsadoEnFila_) abrir_(lista, lista->currentIndex().row());
            // Enter is consumed even when nothing opens, so it goes no further.
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}
