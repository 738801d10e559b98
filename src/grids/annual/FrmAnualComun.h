#pragma once

#include "core/clsErrores.h"

#include <QToolButton>

// Small helpers shared by the files of the annual grid window.
namespace FrmAnualComun {

// Runs a handler; a failure is logged and the window goes on.
template <typename F> void manejarAnual(const char* nombre, F&& f) {
    ErrorScope pila(QStringLiteral("FrmAnual \\ ") + QLatin1String(nombre));
    try {
        f();
    } catch (...) {
        manejarYSeguir();
    }
}

// An arrow button of the selectors.
inline QToolButton* flecha(QWidget* padre, bool siguiente, const QString& nombre) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setArrowType(siguiente ? Qt::RightArrow : Qt::LeftArrow);
    return b;
}

} // namespace FrmAnualComun
