#pragma once

#include <QString>
#include <optional>

// The value of an incidence as the planner types it: a decimal number with
// the user's decimal separator, or hours and minutes ("7:30" is 7.5).
namespace ValorIncidencia {
// The value a typed text stands for; an empty text is 0 (which removes a
// stored value). nullopt for a text that is not a number, a malformed
// hours-and-minutes text, a negative value or a second separator.
std::optional<float> Leer(const QString& texto);
// A typed "," or "." becomes the user's decimal separator; any other text is
// returned as it is.
QString Tecla(const QString& texto);
// A stored value as the box shows it (the user's decimal separator).
QString Texto(double valor);
} // namespace ValorIncidencia
