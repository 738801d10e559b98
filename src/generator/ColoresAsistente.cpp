/*
 * Sets backgrounds through the palette and turns on automatic filling, without which a child
 * widget would just show its parent's colour.
 */
#include "generator/ColoresAsistente.h"

#include <QPalette>
#include <QWidget>

namespace ColoresAsistente {

void PonerFondo(QWidget* ventana) {
    QPalette p = ventana->palette();
    p.setColor(QPalette::Window, Fondo());
    ventana->setPalette(p);
    ventana->setAutoFillBackground(true);
}

void PonerBlanco(QWidget* superficie) {
    superficie->setBackgroundRole(QPalette::Base);
    superficie->setAutoFillBackground(true);
}

} // namespace ColoresAsistente
