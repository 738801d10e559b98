#pragma once

#include <QString>

// The operating system's known folders, as the platform reports them (no
// program subfolder added). Tests point them elsewhere with HOME and XDG_*.
namespace Carpetas {
QString programa();     // folder of the running executable
QString documentos();   // the user's documents folder
QString datosLocales(); // the user's local application-data folder
QString temporal();
QString escritorio();
} // namespace Carpetas
