#pragma once

#include <QString>
#include <functional>

class Horarios;

// The operations of the monthly grid that another subsystem supplies (copy,
// cut, paste, delete of a selection, colouring, printing and export of the
// grid). Each is registered by name ("CopiarSel", "CortarSel", "PegarSel",
// "eliminaSel", "BorraTodo", "EliminarComents", "ColoreaSel", "ColorAutoSel",
// "ExpExcelHorarios", ...) and receives the window; an operation that is not
// registered does nothing.
namespace OperacionesHorarios {
using Operacion = std::function<void(Horarios&)>;
void poner(const QString& nombre, Operacion op);
bool existe(const QString& nombre);
// Runs it; false when none is registered.
bool ejecutar(const QString& nombre, Horarios& ventana);
} // namespace OperacionesHorarios
