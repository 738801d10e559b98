#pragma once

#include <QString>

// Import of employees from another company file or from a text file.
namespace Menus {
// The menu command: asks for a company file (.kvn) or a text file (.txt) and
// hands it to the import that fits its ending (letter case counts).
void ImportarEmpleados();
// Copies the employees of another company file into the open company under
// one transaction: columns matched by name, new ids, employees whose nickname
// exists already skipped and counted; any other failure undoes the import.
void ImportarEmpleadosEmpresa(const QString& ruta);
// The employee import from a text file: handed to the text-import window
// (Importar::servicios().importarTexto).
void ImpEmpleadosTxt(const QString& ruta);
} // namespace Menus
