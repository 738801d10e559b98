#pragma once

#include <QString>

class RegistroVistas;

// The "&Edición" menu and the context menus of the views without a bar of
// their own: each command tests that its view is there (open, or the active
// view) and hands it the view's operation by name.
namespace ComandosEdicion {

// The Delete key on a text: caret at S, selection of L characters (none: the
// character after the caret). Past the end nothing changes.
struct Supresion {
    QString texto;
    int cursor = 0;
    bool cambiado = false;
};
Supresion borrarComoSupr(const QString& texto, int S, int L);

// The control names this module handles (main items and their context twins).
bool maneja(const QString& control);
// Runs the command of that control. "&Edición" commands only run while the
// menu title is enabled (the annual grid is the active view), so their keys do
// not act while another view is in front.
void ejecutar(const QString& control, RegistroVistas& vistas, bool edicionHabilitada);

// The colour modes of the annual grid's three colour commands.
int modoColor(const QString& control);

} // namespace ComandosEdicion
