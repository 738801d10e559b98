#pragma once

#include <QString>

class QWidget;

// The program's folders and the loaded-window test.
namespace Utilidades {
// Folder of the program file, without a trailing separator.
QString TrayectoriaApp();
// Makes TrayectoriaApp answer another folder (tests); an empty text goes back
// to the folder of the program file.
void ponerTrayectoriaApp(const QString& carpeta);
// The user's documents folder followed by /Kavrelo (not created here).
QString DirPersonal();
// The user's local application-data folder followed by /Kavrelo; created
// (last level only) when missing.
QString DirLocalData();
// True when that very window is loaded at this moment.
bool IsLoaded(const QWidget* ventana);
} // namespace Utilidades
