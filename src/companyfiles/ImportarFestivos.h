#pragma once

#include <QString>

// Import of the holidays of another company file into the open company.
namespace Varios {
// The menu command: asks for the file and imports from it.
void ImportarFestivos();
// Imports from the file at the path (empty: nothing, as a cancelled dialog).
// Holidays already present with the same date and concept are not added
// again. Ends with the menus of the company's state and the start view.
void ImportarFestivosDe(const QString& ruta);
} // namespace Varios
