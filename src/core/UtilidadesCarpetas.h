#pragma once

#include <QString>

class QWidget;

// The program's folders and the loaded-window test.
namespace Utilidades {
// Folder of the program file, without a trailing separator.
QString TrayectoriaApp();
// The user's documents folder followed by /Kavrelo (not created here).
QString DirPersonal();
// The user's local application-data folder followed by /Kavrelo; created
// (last level only) when missing.
QString DirLocalData();
// True when that very window is loaded at this moment.
bool IsLoaded(const QWidget* ventana);
} // namespace Utilidades
