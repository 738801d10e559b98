#include "mainwindow/AyudaContextual.h"

#include "core/modHTMLHelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWidget>
#include <QWindow>

namespace {

// The widget a key is meant for: the window system hands keys to a window
// first, and that window passes them on to its focused widget.
QWidget* destinatario(QObject* objeto) {
    if (auto* w = qobject_cast<QWidget*>(objeto)) return w;
    if (auto* ventana = qobject_cast<QWindow*>(objeto))
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == ventana) return w->focusWidget() ? w->focusWidget() : w;
    return nullptr;
}

} // namespace

AyudaContextual::AyudaContextual(QObject* parent, std::function<void(int)> abrir)
    : QObject(parent), abrir_(std::move(abrir)) {
    if (!abrir_) abrir_ = [](int contexto) { modHTMLHelp::MuestraContexto(contexto); };
}

int AyudaContextual::ContextoDe(const QWidget* desde) {
    for (const QWidget* w = desde; w; w = w->parentWidget()) {
        const QVariant v = w->property(Propiedad);
        if (v.isValid() && v.toInt() > 0) return v.toInt();
        if (const auto* menu = qobject_cast<const QMenu*>(w)) {
            // A submenu carries the context of the item that opens it.
            if (QAction* a = menu->menuAction()) {
                const QVariant m = a->property(Propiedad);
                if (m.isValid() && m.toInt() > 0) return m.toInt();
            }
        }
    }
    return 0;
}

int AyudaContextual::ContextoActivo() {
    if (QWidget* menu = QApplication::activePopupWidget()) {
        if (const auto* m = qobject_cast<QMenu*>(menu))
            if (QAction* a = m->activeAction()) {
                const QVariant v = a->property(Propiedad);
                if (v.isValid() && v.toInt() > 0) return v.toInt();
            }
        if (const int c = ContextoDe(menu)) return c;
    }
    QWidget* foco = QApplication::focusWidget();
    if (const int c = ContextoDe(foco)) return c;
    // The active view of the main window.
    if (QWidget* ventana = QApplication::activeWindow()) {
        for (QMdiArea* area : ventana->findChildren<QMdiArea*>())
            if (QMdiSubWindow* sub = area->activeSubWindow())
                if (const int c = ContextoDe(sub->widget())) return c;
        if (const int c = ContextoDe(ventana)) return c;
    }
    return 0;
}

bool AyudaContextual::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_F1 && tecla->modifiers() == Qt::NoModifier &&
            !tecla->isAutoRepeat()) {
            int contexto = 0;
            QWidget* receptor = destinatario(objeto);
            if (const auto* menu = qobject_cast<QMenu*>(receptor))
                if (QAction* a = menu->activeAction())
                    contexto = a->property(Propiedad).toInt();
            if (contexto <= 0) contexto = ContextoDe(receptor);
            if (contexto <= 0) contexto = ContextoActivo();
            abrir_(contexto);
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}
