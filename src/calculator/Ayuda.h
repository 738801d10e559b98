#pragma once

#include "calculator/Herramienta.h"

#include <QString>

// The program's help: our own HTML pages in the folder "ayuda-abacorvinex"
// beside the program, one page per tool window, shown in one help window.
namespace abx::Ayuda {

QString carpeta();
QString pagina(Herramienta h);
// Shows the tool's page in the help window (created on first use).
void mostrar(Herramienta h);
// The page the help window shows; "" when it is closed.
QString paginaActual();

} // namespace abx::Ayuda
