#pragma once

#include <QString>
#include <QStringView>

struct sqlite3;

// Text order of the program: letter case and accents do not count, Ñ sorts
// after N and before O. Registered on every connection as COLLATE ES.
namespace Collation {
constexpr const char* Nombre = "ES";
// <0, 0, >0 as a sorts before, equal to, or after b.
int comparar(QStringView a, QStringView b);
inline bool iguales(QStringView a, QStringView b) { return comparar(a, b) == 0; }
// The folded form used for equality keys (same folding as comparar).
QString clave(QStringView texto);
// True when `parte` occurs in `texto` under the same folding (an empty
// `parte` occurs everywhere). Every character is itself: no wildcards.
bool contiene(QStringView texto, QStringView parte);
// The SQL function CONTIENE_ES(texto, parte) of every connection: 1 or 0 as
// contiene() answers; NULL when either is NULL.
constexpr const char* FuncionContiene = "CONTIENE_ES";
} // namespace Collation

// Registers the collation and CONTIENE_ES on the connection.
void registrarCollation(sqlite3* db);
