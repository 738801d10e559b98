#pragma once

#include "platform/KvError.h"

#include <QString>
#include <functional>

class Database;

// Automatic abbreviations of shift types: codes of one to three letters A to
// Z, numbered like spreadsheet columns (A 0, Z 25, AA 26, ZZ 701, AAA 702 ...
// ZZZ 18277). A new shift type gets the first code no type holds.
namespace Abreviaturas {

constexpr int NumCodigos = 26 + 26 * 26 + 26 * 26 * 26;
// No automatic abbreviation is free.
constexpr int ErrSinAbreviatura = kvObjectError + 515;

// The first free automatic abbreviation of the company on that connection.
// Codes holding a digit or Ñ are neither counted nor produced. Raises
// ErrSinAbreviatura when all codes are taken.
QString AsignarAbrev(Database& db);

// Shows the dialog that changes a shift type's abbreviation, name and colour
// (the type chosen by the caller); returns when it closes. The shift-type
// windows register the dialog with ponerDialogoModificarTipos.
void ModificarTipos();
void ponerDialogoModificarTipos(std::function<void()> mostrar);

} // namespace Abreviaturas
