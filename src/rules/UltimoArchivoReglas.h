#pragma once

#include <QString>

// The rules file the company remembers (its option 5): the last one opened or
// saved in the rule-set window. A company without that option row remembers
// nothing; the row is only read and overwritten, never added.
namespace UltimoArchivoReglas {
QString Leer();
void Poner(const QString& ruta);
} // namespace UltimoArchivoReglas
