#pragma once

#include "core/ManejoFicherosDialogos.h"

#include <QString>
#include <QStringList>

// The files the program holds while it runs, which no save may replace: the
// open company, its saved version, its lock and journals, and the work files
// alive now (each with its lock and journal).
namespace ManejoFicheros {

// What the program holds of `ruta`, compared as the file system compares
// paths. On the user-interface thread, where the save dialogs are.
Retenido RetenidoPorPrograma(const QString& ruta);

// The work files alive now: each one enters as it is made and leaves as it
// goes. Any thread.
void AnotarTrabajoVivo(const QString& ruta);
void QuitarTrabajoVivo(const QString& ruta);

} // namespace ManejoFicheros
