#pragma once

class QMdiArea;
class QMenu;
class QWidget;

// The "Ventana" menu of the main window and of the grids' own menu bars:
// below its fixed items (the first `fijas` actions), a separator and the open
// windows of the frame, numbered, the active one checked; picking one makes
// it the active window. Filled each time the menu opens.
namespace MenuVentana {
void llenar(QMenu* menu, QMdiArea* area, int fijas);
// Fills `menu` whenever it opens with the windows of the frame that holds
// `vista` (none while the view is outside a frame).
void seguir(QMenu* menu, QWidget* vista, int fijas);
} // namespace MenuVentana
