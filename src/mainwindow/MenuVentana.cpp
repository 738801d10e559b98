#include "mainwindow/MenuVentana.h"

#include "mainwindow/OrdenActivacion.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace MenuVentana {

void llenar(QMenu* menu, QMdiArea* area, int fijas) {
    const QList<QAction*> acciones = menu->actions();
    for (int i = fijas; i < acciones.size(); ++i) {
        menu->removeAction(acciones[i]);
        acciones[i]->deleteLater();
    }
    const QList<QMdiSubWindow*> ventanas = area ? area->subWindowList() : QList<QMdiSubWindow*>{};
    if (ventanas.isEmpty()) return;
    menu->addSeparator();
    int n = 1;
    for (QMdiSubWindow* s : ventanas) {
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(s->windowTitle()));
        a->setCheckable(true);
        a->setChecked(s == area->activeSubWindow());
        QObject::connect(a, &QAction::triggered, area, [area, s] {
            if (OrdenActivacion* orden = OrdenActivacion::de(area))
                orden->activar(s);
            else
                area->setActiveSubWindow(s);
        });
    }
}

void seguir(QMenu* menu, QWidget* vista, int fijas) {
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, vista, fijas] {
        QMdiArea* area = nullptr;
        for (QWidget* w = vista; w && !area; w = w->parentWidget())
            if (auto* s = qobject_cast<QMdiSubWindow*>(w)) area = s->mdiArea();
        llenar(menu, area, fijas);
    });
}

} // namespace MenuVentana
