#pragma once

#include "core/VariosFestivos.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QWidget>

// A holidays window that only notes which of its drops was called.
class FestivosFalsos : public IDiasFestivos {
public:
    void DropDesdeCalMes() override { llamadas << QStringLiteral("CalMes"); }
    void DropDesdeTV() override { llamadas << QStringLiteral("TV"); }
    void DropDesdeListView() override { llamadas << QStringLiteral("ListView"); }
    QStringList llamadas;
};

// Drags the data over the control and releases it there, as the platform
// does; true when the drop was taken.
inline bool soltarSobre(QWidget* w, const QMimeData* datos) {
    const QPoint centro = w->rect().center();
    QDragEnterEvent entra(centro, Qt::MoveAction, datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &entra);
    if (!entra.isAccepted()) return false;
    QDragMoveEvent mueve(centro, Qt::MoveAction, datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &mueve);
    if (!mueve.isAccepted()) return false;
    QDropEvent suelta(QPointF(centro), Qt::MoveAction, datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &suelta);
    return suelta.isAccepted();
}
