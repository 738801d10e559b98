#pragma once

#include "outside/TipoTurnoGen.h"

#include <QString>
#include <vector>

class Database;

// The daily staffing posts of a company: entries "id;number;weekdays"
// separated by "/" (Opciones row 6).
namespace PuestosDiarios {
// Principal.CargaPuestosDiarios: one post per accepted entry, in order. An
// entry is skipped when it has not three fields, its shift type is unknown,
// a field is not made of digits only, or its number is 0. A value too large
// (an id or number past 16 bits, a weekday mask past 255) or a database error
// abandons the whole text: the answer is then empty (the error is logged).
std::vector<TipoTurnoGen> CargaPuestosDiarios(Database& db, const QString& texto);
} // namespace PuestosDiarios
