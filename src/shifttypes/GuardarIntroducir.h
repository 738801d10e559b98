#pragma once

#include <QString>
#include <functional>
#include <optional>

class IVista;
class ModeloIntroducir;

// Saving the shift entry window: the ranges (or the absence, or nothing) as
// the employee's shift of the day, and a comment handed over by the comment
// editor. A total above 24 hours and an overlap with the neighbouring days are
// refused with a message and nothing is written; otherwise the shift, its
// type (found or created) and its departments are written all or nothing.
// A write that fails is told to the planner (Fallo); the window keeps what it
// holds so that it can be saved again.
namespace GuardarIntroducir {

enum class Resultado { SinCambios, MasDe24Horas, Solape, Guardado, Fallo };

Resultado Guardar(const ModeloIntroducir& modelo, int idEmpleado, int dia,
                  const std::optional<QString>& comentario, const IVista* origen = nullptr);

// Run after a shift was saved, by the windows that list shifts by type.
void ponerAlGuardar(std::function<void(int idEmpleado, int dia)> aviso);

} // namespace GuardarIntroducir
