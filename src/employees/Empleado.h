#pragma once

#include "database/FiltroEmpleado.h"

#include <QString>
#include <QVariant>
#include <optional>

// One employee row: the 20 columns of Empleados by field code (KVCampoEmple).
// Texts are trimmed, an empty text is a missing value; dates are day numbers.
struct Empleado {
    int id = 0;               // IdEmpleado; 0 for a row not yet written
    ValoresEmpleado valores;  // valores[kvIdEmpleado] is unused: see id

    // The value of a field as stored (null when missing); kvIdEmpleado gives id.
    QVariant valor(int campo) const;
    // The text of a field: dates as "dd/MM/yyyy", missing values as "".
    QString texto(int campo) const;
    // The day of a date field; nullopt when missing.
    std::optional<int> fecha(int campo) const;
    QString apodo() const { return texto(kvApodo); }
    // True when no field but the id holds a value.
    bool vacio() const;
    // The values with the id in place, for the filter and the exports.
    ValoresEmpleado fila() const;
};

namespace Empleados {
// The most characters a field takes as typed in the list and the card:
// 250 for Observaciones, 50 for every other text field; 0 for the id and
// the dates.
int LongitudMaxima(int campo);
// A value as the model stores it: a text field trimmed (empty gives null);
// a date field from an int day, a null, or a text read by
// Fechas::LeerFechaTecleada (empty gives null). nullopt when a date text
// cannot be read.
std::optional<QVariant> Normalizar(int campo, const QVariant& valor);
} // namespace Empleados
