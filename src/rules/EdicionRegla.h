#pragma once

#include "rules/Regla.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the rule editor knows of the kinds and of the employee filter, and its
// acceptance: the entries of the dialog checked and made into a rule, or the
// message that says why they are refused. No window is needed.
namespace EdicionRegla {

// The editor's entry text of a kind (its list reads differently from the
// rule-set list for some kinds) and the unit word of its limit.
QString TextoTipo(int tipo);
QString Unidad(int tipo);
// Which of the kind-dependent controls the kind shows.
bool MuestraXDias(int tipo);
bool MuestraLimite(int tipo);
bool MuestraFiltraje(int tipo);
bool MuestraExcluir(int tipo);
QString TextoExcluir(int tipo);

// The employee fields the filter offers, in the list's order: the caption and
// the column of Empleados it compares.
struct CampoFiltro {
    QString titulo;
    QString columna;
    bool fecha = false;
};
const std::vector<CampoFiltro>& Campos();
// The operator entries of a field ("=     (igual a)" ...); the rule keeps
// their first two characters.
QStringList Operadores(bool fecha);

// The dialog's entries as typed and chosen.
struct Entradas {
    int tipo = 0;
    QString xDias = QStringLiteral("10");
    QString limite = QStringLiteral("10");
    bool excluir = false;
    bool filtrar = false; // the filter frame is shown
    int campo = 0;        // index in Campos()
    int operador = -1;    // index in Operadores(); -1 none chosen
    QString criterio;
};

struct Aceptacion {
    std::optional<Regla> regla; // the rule to append; nullopt when refused
    QString mensaje;            // why it was refused
    int ayuda = 0;              // help page of the message, 0 none
    QString criterio;           // the criterion as the box should now show it
};

// Checks the entries against the rule set and builds the rule. A limit or a
// number of days that is missing, not a whole number or over 32000, a filter
// without operator or value, a date field whose value is no date, a value
// holding ";" or a line break, and a rule that repeats one of the set are
// refused with their message.
Aceptacion Aceptar(const Entradas& e, const std::vector<Regla>& conjunto);

// The criterion box as the planner leaves it: trimmed, and for a date field
// a date written in the program's date form (a number, or a text that is no
// date, stays as typed).
QString CriterioAlSalir(const QString& texto, bool fecha);
// The criterion box as it is typed: it takes no leading blanks.
QString SinBlancosIniciales(const QString& texto);

// A text of digits only (an empty text passes): what the number boxes accept.
bool SoloDigitos(const QString& texto);

} // namespace EdicionRegla
