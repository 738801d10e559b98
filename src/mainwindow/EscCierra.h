#pragma once

#include <functional>

class QShortcut;
class QWidget;

// Esc closes a view while the focus is in it. When the view has a popup
// open (a drop-down calendar, a list), Esc closes only that popup and the
// view stays: a popup is a child of the view, so the view's own shortcut
// would otherwise take the key first.
QShortcut* EscCierra(QWidget* vista, std::function<void()> cerrar);
// The same with the view's usual close: its frame in the main window's
// area, or the view itself when it stands alone.
QShortcut* EscCierra(QWidget* vista);
// Closes a view as its close button does.
void CerrarVista(QWidget* vista);
