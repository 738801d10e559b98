#pragma once

#include "core/ColorToolBar.h"
#include "core/VariosHorario.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "outside/KVHor.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <functional>

// Small helpers shared by the grid windows (monthly, weekly, annual).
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

// A grid window's tool bar ("Toolbar1"): the program's bar colour, buttons
// that show their text.
inline QToolBar* barraGrid(QWidget* dueno) {
    auto* b = new QToolBar(dueno);
    b->setObjectName(QStringLiteral("Toolbar1"));
    ColorToolBar::ColoreaToolBar(b);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
// A button of that bar, named by its key; a click runs `orden` with the key.
inline QAction* botonBarra(QToolBar* barra, const char* clave, const char* texto, const char* tip,
                           const std::function<void(const QString&)>& orden) {
    QAction* a = barra->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(clave));
    a->setToolTip(QString::fromUtf8(tip));
    const QString k = QString::fromLatin1(clave);
    QObject::connect(a, &QAction::triggered, barra, [orden, k] { orden(k); });
    return a;
}

// Sets a tool button's tip. An empty tip shows none at all: a QAction left
// without one would show its text instead.
inline void ponerTip(QToolBar* barra, QAction* a, const QString& tip) {
    struct SinTip : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() != QEvent::ToolTip) return false;
            const auto* b = qobject_cast<QToolButton*>(o);
            return b && b->defaultAction() && b->defaultAction()->property("kvSinTip").toBool();
        }
    };
    a->setToolTip(tip);
    a->setProperty("kvSinTip", tip.isEmpty());
    QWidget* w = barra->widgetForAction(a);
    if (w && !w->findChild<SinTip*>(QString(), Qt::FindDirectChildrenOnly)) w->installEventFilter(new SinTip(w));
}

// The time bar of the current cell's details: locked, the shift's ranges in
// dark red on the panel's colour, hidden until a cell with ranges is shown.
inline KVHor* barraDetalles(QWidget* padre) {
    auto* k = new KVHor(padre);
    k->setObjectName(QStringLiteral("KVHor1"));
    k->setRedondeo(glbRedondeoMin);
    k->setBackcolor(0xF2ECE5);
    k->setColortramo(0xB00000);
    k->setColortramosel(0xB00000);
    k->setBloqueado(KVHor::Bloqueado);
    k->hide();
    return k;
}

// The unit boxes of the period arrows (weeks, months, years): checking one
// unchecks the others; none may be checked. `cambiando` is set while the
// others are unchecked, so their own handlers do nothing.
inline void unidadElegida(const std::array<QCheckBox*, 3>& unidades, int indice, bool& cambiando) {
    if (cambiando || !unidades[std::size_t(indice)]->isChecked()) return;
    for (int i = 0; i < 3; ++i)
        if (i != indice && unidades[std::size_t(i)]->isChecked()) {
            cambiando = true;
            unidades[std::size_t(i)]->setChecked(false);
            cambiando = false;
        }
}

} // namespace HorariosComun
