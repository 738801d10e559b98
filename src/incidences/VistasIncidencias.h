#pragma once

#include <QString>

// Small services of the incidence windows over the open views.
namespace VistasIncidencias {
// Closes the open view of that class, if any.
void Cerrar(const QString& clase);
} // namespace VistasIncidencias
