#include "mainwindow/Mosaico.h"

#include "mainwindow/OrdenActivacion.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace Mosaico {

QList<QRect> Rectangulos(const QRect& area, int n, Disposicion disposicion) {
    QList<QRect> r;
    if (n <= 0 || disposicion == Disposicion::Cascada) return r;
    const bool horizontal = disposicion == Disposicion::Horizontal;
    const int total = horizontal ? area.height() : area.width();
    const int paso = total / n;
    for (int i = 0; i < n; ++i) {
        const int inicio = i * paso;
        const int largo = i == n - 1 ? total - inicio : paso;
        r << (horizontal ? QRect(area.left(), area.top() + inicio, area.width(), largo)
                         : QRect(area.left() + inicio, area.top(), largo, area.height()));
    }
    return r;
}

namespace {

void colocar(QMdiArea* mdi, Disposicion disposicion) {
    if (disposicion == Disposicion::Cascada) {
        mdi->cascadeSubWindows();
        return;
    }
    QList<QMdiSubWindow*> ventanas;
    for (QMdiSubWindow* w : mdi->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized()) ventanas << w;
    const QList<QRect> sitios =
        Rectangulos(mdi->viewport()->rect(), int(ventanas.size()), disposicion);
    for (int i = 0; i < ventanas.size(); ++i) {
        if (ventanas[i]->isMaximized()) ventanas[i]->showNormal();
        ventanas[i]->setGeometry(sitios[i]);
    }
}

} // namespace

void Organizar(QMdiArea* mdi, Disposicion disposicion) {
    if (!mdi) return;
    // The active window stays active, on top, with its control.
    if (OrdenActivacion* orden = OrdenActivacion::de(mdi)) {
        orden->disponer([mdi, disposicion] { colocar(mdi, disposicion); });
        return;
    }
    colocar(mdi, disposicion);
}

} // namespace Mosaico
