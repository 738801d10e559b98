#pragma once

#include <QString>
#include <optional>

// The loan calculator's arithmetic and field checks, without the window.
namespace abx::PrestamosCalculo {

// The monthly instalment of a French annuity: r = i / 1200,
// r × C × (1 + r)^n / ((1 + r)^n − 1). nullopt when a field is empty or
// unreadable, or the divisor is zero (a rate or a term of 0).
std::optional<double> Cuota(const QString& capital, const QString& interes, const QString& plazo);

// What the result label shows: the instalment as "##,##0", or nothing when it
// cannot be computed, so no stale figure stands beside other inputs.
QString TextoCuota(const QString& capital, const QString& interes, const QString& plazo);

enum class Campo { Capital, Interes, Plazo };
// The check on leaving a field: the message of a refusal, or "" when accepted.
QString Comprobar(Campo campo, const QString& texto);

// The amount when its field is entered (a plain whole number, a half to the
// even one) and when it is left (with group marks); unreadable text stays.
QString CapitalAlEntrar(const QString& texto);
QString CapitalAlSalir(const QString& texto);

// The rate's separator: a "." or "," just before the caret becomes the
// user's separator. Returns true when the text changed.
bool SeparadorInteres(QString& texto, int cursor);

} // namespace abx::PrestamosCalculo
