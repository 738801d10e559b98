#include "platform/BotonesVentana.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <QWindow>

namespace {

constexpr const char* kPropiedad = "botonesQuitados";

// A dialog keeps the size it asked for, or else the size its contents give
// it; the toolkit's file, colour, font and print dialogs keep theirs, and so
// does any other window.
bool tamanoFijable(const QWidget* w) {
    if (!qobject_cast<const QDialog*>(w)) return false;
    for (const char* clase : {"QFileDialog", "QColorDialog", "QFontDialog", "QAbstractPrintDialog", "QPageSetupDialog"})
        if (w->inherits(clase)) return false;
    return true;
}

void aplicar(QWidget* w) {
    const int quitados = BotonesVentana::Quitados(w);
    if (!quitados) return;
    const Qt::WindowFlags flags = BotonesVentana::SinBotones(w->windowFlags(), quitados);
    if (flags != w->windowFlags()) {
        // Not yet on the screen: the window system reads the new flags as it
        // maps the window, which is not made again.
        w->overrideWindowFlags(flags);
        if (QWindow* v = w->windowHandle()) v->setFlags(flags);
    }
    if ((quitados & BotonesVentana::Maximizar) && tamanoFijable(w))
        if (QLayout* l = w->layout(); l && l->sizeConstraint() == QLayout::SetDefaultConstraint) {
            // At once, so that the window manager sees a fixed size at mapping.
            if (w->testAttribute(Qt::WA_Resized)) {
                // The size the window asked for, never less than its contents need.
                l->activate();
                w->setFixedSize(w->size().expandedTo(l->totalMinimumSize()));
            } else {
                l->setSizeConstraint(QLayout::SetFixedSize);
                l->activate();
            }
        }
}

class Regla : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        // The show event comes before the window is mapped.
        if (e->type() == QEvent::Show && objeto->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objeto);
            if (w->isWindow()) aplicar(w);
        }
        return false;
    }
};

} // namespace

namespace BotonesVentana {

void Quitar(QWidget* ventana, int botones) {
    ventana->setProperty(kPropiedad, botones);
}

int Quitados(const QWidget* ventana) {
    if (!ventana) return 0;
    const QVariant v = ventana->property(kPropiedad);
    if (v.isValid()) return v.toInt() & Ambos;
    const Qt::WindowFlags f = ventana->windowFlags();
    if (ventana->isWindow() && qobject_cast<const QDialog*>(ventana) &&
        !(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)))
        return Ambos;
    return 0;
}

Qt::WindowFlags SinBotones(Qt::WindowFlags flags, int quitados) {
    if (!(flags & Qt::CustomizeWindowHint)) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        const Qt::WindowFlags tipo = flags & Qt::WindowType_Mask;
        if (tipo == Qt::Window || tipo == Qt::SubWindow) flags |= Qt::WindowMinMaxButtonsHint;
    }
    if (quitados & Minimizar) flags &= ~Qt::WindowMinimizeButtonHint;
    if (quitados & Maximizar) flags &= ~Qt::WindowMaximizeButtonHint;
    return flags;
}

void AplicarMarco(QWidget* marco, const QWidget* vista) {
    const int quitados = Quitados(vista);
    if (quitados) marco->setWindowFlags(SinBotones(marco->windowFlags(), quitados));
}

void Instalar() {
    static Regla* regla = nullptr;
    if (regla) return;
    regla = new Regla(qApp);
    qApp->installEventFilter(regla);
}

} // namespace BotonesVentana
