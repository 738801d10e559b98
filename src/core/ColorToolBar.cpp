/*
 * Colours one tool bar through its own palette.
 */
#include "core/ColorToolBar.h"

#include <QPalette>
#include <QToolBar>

namespace ColorToolBar {

void ColoreaToolBar(QToolBar* barra, const QColor& color) {
    if (!barra) return;
    // Without this Qt does not fill the widget with its palette background.
    barra->setAutoFillBackground(true);
    QPalette pal = barra->palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::Button, color);
    barra->setPalette(pal);
}

} // namespace ColorToolBar
