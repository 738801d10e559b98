#include "mainwindow/EscCierra.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShortcut>

namespace {
const char* const kDesplegable = "kvDesplegable";
const char* const kVuelta = "kvVuelta";

// The open list of a combo box holds the keyboard.
bool listaAbierta() {
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && qobject_cast<const QComboBox*>(popup->parentWidget());
}

// Sees each Esc as it arrives, before any widget: an open list closes itself
// on the key's way to the window, so by the time the window's shortcut runs
// there is no popup left to tell that the key was the list's.
class VigiaEsc : public QObject {
public:
    using QObject::QObject;
    bool habiaPopup = false; // a popup was open when this Esc arrived

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        const QEvent::Type t = e->type();
        // Esc and Enter in an open list are the list's (Enter chooses, Esc
        // closes it): the list sees them, and no window shortcut takes them
        // as well.
        if (t == QEvent::ShortcutOverride && listaAbierta()) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier)
                switch (k->key()) {
                case Qt::Key_Escape:
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    k->accept();
                    return false;
                default:
                    break;
                }
        }
        if ((t == QEvent::ShortcutOverride || t == QEvent::KeyRelease) &&
            static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            if (t == QEvent::KeyRelease)
                habiaPopup = false;
            else if (QApplication::activePopupWidget())
                habiaPopup = true;
        }
        return false;
    }
};

VigiaEsc& vigia() {
    static QPointer<VigiaEsc> v;
    if (!v) {
        v = new VigiaEsc(qApp);
        qApp->installEventFilter(v);
    }
    return *v;
}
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
    if (vigia().habiaPopup) { // it closed itself on the key's way here
        vigia().habiaPopup = false;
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
    vigia();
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
