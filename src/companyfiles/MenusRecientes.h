#pragma once

#include <QString>
#include <QStringList>

// The six recent company files (values MRU0..MRU5 at the top of the settings).
namespace Menus {
// Puts the path first in the recent files (moving it up when it is there).
void EscribeMRU(const QString& ruta);
// The six entries, MRU0 first (empty texts where none is stored).
QStringList LeeMRU();
} // namespace Menus
