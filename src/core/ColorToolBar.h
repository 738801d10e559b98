#pragma once

#include <QColor>

class QToolBar;

// The solid background of a window's tool bar. Only the bar given is painted:
// the other bars of the program keep their own background.
namespace ColorToolBar {

// The tool-bar colour of the card and the three grids (&H00F2ECE5).
inline const QColor FondoBarras{0xE5, 0xEC, 0xF2};

void ColoreaToolBar(QToolBar* barra, const QColor& color = FondoBarras);

} // namespace ColorToolBar
