#pragma once

#include <initializer_list>

class QWidget;

// The active control of a view: the control that has the keyboard while the
// view is in use, or had it last. A grid's Delete, Cut and Paste keys act
// only while the grid is its view's active control; from any other control
// of the window (a list, a box, a label) they do nothing.
QWidget* ControlActivo(const QWidget* vista);
// True when the view's active control is one of those given.
bool ControlActivoEs(const QWidget* vista, std::initializer_list<const QWidget*> controles);
