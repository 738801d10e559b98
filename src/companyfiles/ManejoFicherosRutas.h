#pragma once

#include <QString>

// Existence tests of files and folders; they never fail and never log.
namespace ManejoFicheros {
bool ExisteCarpeta(const QString& ruta);
bool ExisteArchivo(const QString& ruta);
} // namespace ManejoFicheros
