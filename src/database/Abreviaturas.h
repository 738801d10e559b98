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
// Codes holding a digit or Ñ are neither counted nor produced. A length
// counts as full as soon as it has as many rows as codes (26, 676, 17576),
// so a code held by two types moves the search on to the next length.
// Raises ErrSinAbreviatura when all three lengths are full.
QString AsignarAbrev(Database& db);

// Shows the dialog that changes a shift type's abbreviation, name and colour
// (the type chosen by the caller); returns when it closes. The shift-type
// windows register the dialog with ponerDialogoModificarTipos.
void ModificarTipos();
void ponerDialogoModificarTipos(std::function<void()> mostrar);

} // namespace Abreviaturas
