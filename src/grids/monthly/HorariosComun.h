#pragma once

#include "core/ColorToolBar.h"
#include "core/VariosHorario.h"
#include "core/clsErrores.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

// Small helpers shared by the files of the monthly grid window.
namespace HorariosComun {

inline const QColor& kFondoBarra = ColorToolBar::FondoBarras;

// Runs a handler; a failure is logged and the window goes on.
template <typename F> void manejar(const char* nombre, F&& f) {
    ErrorScope pila(QStringLiteral("Horarios \\ ") + QLatin1String(nombre));
    try {
        f();
    } catch (...) {
        manejarYSeguir();
    }
}

// A small square of a program colour (white for automatic).
inline QIcon iconoColor(int color) {
    QPixmap p(16, 16);
    p.fill(color ? Varios::ColorAQColor(color) : QColor(Qt::white));
    QPainter g(&p);
    g.setPen(Qt::gray);
    g.drawRect(0, 0, 15, 15);
    return QIcon(p);
}

} // namespace HorariosComun
