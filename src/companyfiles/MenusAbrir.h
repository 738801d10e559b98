#pragma once

#include <QString>

// The commands that leave the open company for another one.
namespace Menus {

// Results of Abrir.
enum ResultadoAbrir : qint16 {
    AbrirError = 0,       // an error was handled inside
    AbrirYaAbierta = 1,   // the path is the open company's; nothing was closed
    AbrirVacio = 2,       // the path is empty; nothing was done
    AbrirSoloLectura = 3, // the file is read-only; nothing else was opened
    AbrirNoExiste = 4,    // the file does not exist
    AbrirHecho = 5,       // the open sequence ran (also after Cancel or open views)
};

// "&Abrir Empresa": asks for a company file and opens it.
void AbreEmpresa();
// Closes the open company (save question, last values, compaction) and runs
// the open sequence for `ruta`. Never raises.
qint16 Abrir(const QString& ruta);
// "&Nueva Empresa": asks for a new file, closes the open company, creates the
// file from the template and opens it. Never raises.
void NuevaEmpresa();

} // namespace Menus
