#pragma once

#include "calculator/Herramienta.h"

#include <functional>

class QMainWindow;
class QMenu;

// The menus every tool window carries: "&Archivo" with "&Salir", "&Utilidades"
// with one item for each other tool (in the window's own order) and the help
// command "Ayu&da" (F1). The items switch tools through CambioHerramienta.
namespace abx::MenusHerramienta {

// Called with the target tool just before a switch, so a window can tidy its
// state first; the switch itself follows.
using AntesDeCambiar = std::function<void(Herramienta destino)>;

// Builds the menus on the window's menu bar and returns "&Utilidades"; the
// calculator inserts its advanced-mode item at the top of it. Actions are
// named for tests: mnuSalir, mnuCalculadora, mnuFunciones, mnuConvertir,
// mnuEstadisticas, mnuPrestamos, mnuAyuda.
QMenu* montar(QMainWindow* ventana, Herramienta propia, AntesDeCambiar antes = {});

} // namespace abx::MenusHerramienta
