#pragma once

#include "calculator/Herramienta.h"

#include <QWidget>
#include <functional>

namespace abx::CambioHerramienta {

// Makes a tool window, not yet shown, with WA_DeleteOnClose set by the
// switch. A factory returns nullptr when the window cannot load (the
// converter without its data files says so itself before returning).
using Fabrica = std::function<QWidget*()>;

void registrar(Herramienta h, Fabrica f);
// A new window of the tool, or nullptr when none is registered or it failed to load.
QWidget* crear(Herramienta h);

// The tool switch: hands over from the tool window `desde` (nullptr at start)
// to tool `a`. The target takes the caller's top-left position, except to or
// from the converter, as the switch rules say. The calling window is closed
// only when the target loaded; returns the shown window or nullptr.
QWidget* cambiar(QWidget* desde, Herramienta desdeHerramienta, Herramienta a);

} // namespace abx::CambioHerramienta
