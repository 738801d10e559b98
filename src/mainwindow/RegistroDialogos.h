#pragma once

#include <QString>
#include <functional>

// The modal dialogs the main window opens by name ("frmAbout", "frmOpciones",
// ...). The subsystem that owns a dialog supplies its opener; a dialog that
// has none yet is not shown.
namespace RegistroDialogos {
using Abridor = std::function<void()>;
void ponerAbridor(const QString& nombre, Abridor abridor);
bool tieneAbridor(const QString& nombre);
// Shows the dialog modally and returns when it closes; false when the dialog
// has no opener.
bool mostrar(const QString& nombre);
} // namespace RegistroDialogos
