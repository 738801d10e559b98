#include "mainwindow/ControlActivo.h"

#include <QApplication>
#include <QWidget>

QWidget* ControlActivo(const QWidget* vista) {
    if (!vista) return nullptr;
    QWidget* foco = QApplication::focusWidget();
    if (foco && (foco == vista || vista->isAncestorOf(foco))) return foco;
    // The view is not where the keyboard is now: the control it had last.
    return vista->focusWidget();
}

bool ControlActivoEs(const QWidget* vista, std::initializer_list<const QWidget*> controles) {
    const QWidget* activo = ControlActivo(vista);
    if (!activo) return false;
    for (const QWidget* c : controles)
        if (c == activo) return true;
    return false;
}
