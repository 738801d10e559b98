#include "mainwindow/EscCierra.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QShortcut>

QShortcut* EscCierra(QWidget* vista, std::function<void()> cerrar) {
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), vista);
    esc->setContext(Qt::WidgetWithChildrenShortcut); // only while this view has the focus
    QObject::connect(esc, &QShortcut::activated, vista, [vista, cerrar = std::move(cerrar)] {
        // The shortcut fires inside the view's popups too: that Esc is the popup's.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        cerrar();
    });
    return esc;
}

QShortcut* EscCierra(QWidget* vista) {
    return EscCierra(vista, [vista] { CerrarVista(vista); });
}

void CerrarVista(QWidget* vista) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(vista->parentWidget()))
        sub->close();
    else
        vista->close();
}
