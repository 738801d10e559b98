#pragma once

#include <functional>

class QShortcut;
class QWidget;

// Esc closes a view while the focus is in it. When the view has something
// dropped down (a calendar, an open list), Esc closes only that and the view
// stays: a popup, or a calendar shown as a plain child of the view, lies
// inside the view, so the view's own shortcut would otherwise take the key
// first. Every window's Esc goes through this one rule. Esc and Enter in an
// open list of a combo box belong to that list, never to a window's
// shortcut: Enter chooses the item, Esc closes only the list.
QShortcut* EscCierra(QWidget* vista, std::function<void()> cerrar);
// The same with the view's usual close: its frame in the main window's
// area, or the view itself when it stands alone.
QShortcut* EscCierra(QWidget* vista);
// Marks a child that drops down inside its window (a calendar shown over the
// window, not a popup): while the keyboard is in it, Esc hides it and gives
// the keyboard back to `vuelta`.
void EsDesplegable(QWidget* desplegable, QWidget* vuelta);
// Closes what is dropped down where the keyboard is (a popup, or a marked
// child that holds the focus). False when nothing was: Esc then belongs to
// the window.
bool CerrarDesplegado();
// Closes a view as its close button does.
void CerrarVista(QWidget* vista);
