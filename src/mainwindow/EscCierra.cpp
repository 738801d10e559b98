#include "mainwindow/EscCierra.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShortcut>

namespace {
const char* const kDesplegable = "kvDesplegable";
const char* const kVuelta = "kvVuelta";
} // namespace

void EsDesplegable(QWidget* desplegable, QWidget* vuelta) {
    desplegable->setProperty(kDesplegable, true);
    desplegable->setProperty(kVuelta, QVariant::fromValue(QPointer<QObject>(vuelta)));
}

bool CerrarDesplegado() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        // An open list closes through its box, so the box knows it is closed.
        if (auto* combo = qobject_cast<QComboBox*>(popup->parentWidget()))
            combo->hidePopup();
        else
            popup->close();
        return true;
    }
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (!w->property(kDesplegable).toBool() || !w->isVisible()) continue;
        w->hide();
        const auto vuelta = w->property(kVuelta).value<QPointer<QObject>>();
        if (auto* destino = qobject_cast<QWidget*>(vuelta.data())) destino->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

QShortcut* EscCierra(QWidget* vista, std::function<void()> cerrar) {
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), vista);
    esc->setContext(Qt::WidgetWithChildrenShortcut); // only while this view has the focus
    QObject::connect(esc, &QShortcut::activated, vista, [cerrar = std::move(cerrar)] {
        // The shortcut fires inside the view's drop-downs too: that Esc is theirs.
        if (CerrarDesplegado()) return;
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
