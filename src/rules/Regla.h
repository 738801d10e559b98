#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One working-time rule: its kind, its limit, an optional employee filter and
// the extra parameter of some kinds. Kept in a rules file as its seven fields
// joined by ";".
struct Regla {
    int tipo = 0;          // 0..23
    int xDias = 0;         // kind 21: length of the run of days
    QString textoXDias;    // kind 21: the days as written ("07" is not "7"); empty: xDias
    int valor = 0;         // the limit (hours, days or ranges)
    bool sinValor = false; // a rules file left the limit empty: the review takes the rule before's
    QString campoEmpl;     // Empleados column of the filter; empty: all employees
    QString opComparacion; // "= ", "> ", "< " or "<>"
    QString criterio;      // the value compared (a short date for date columns)
    QString excl;          // "ExclVac" or empty (kinds 5 and 7)
    QStringList mas;       // fields after the seventh: kept and written back, read by nothing

    // The days of kind 21 as the rule is written; empty for the other kinds.
    QString diasTexto() const {
        if (tipo != 21) return {};
        return textoXDias.isEmpty() ? QString::number(xDias) : textoXDias;
    }
    bool tieneFiltro() const {
        return !campoEmpl.isEmpty() && !opComparacion.isEmpty() && !criterio.isEmpty();
    }
    // The fields joined by ";" (seven, and any further ones it was read with).
    QString linea() const;
    // A rule read from a line, or the reason it is refused: a line that
    // cannot be listed (fewer than seven fields, a kind that is no number)
    // or a field the review could not read. An unknown kind or filter
    // loads: the review runs nothing for the kind and covers every employee
    // for the filter.
    static std::optional<Regla> desdeLinea(const QString& linea, QString* error);
    // Empty when the rule may be kept; otherwise what is wrong with it.
    QString error() const;
    // What is wrong with the rule but its employee filter.
    QString errorPropio() const;
    // What is wrong with its employee filter (a column or operator off the
    // lists, a date criterion that is no date); a check then covers every
    // employee.
    QString errorFiltro() const;
    bool operator==(const Regla&) const = default;
};

constexpr int kNumTiposRegla = 24;

namespace Reglas {
// The display name of a kind ("Horas máximas en 7 días" for kind 21).
QString CadenaFijaRegla(int tipo, int xDias = 0);
// The columns the filter may compare and the operators it offers.
const QStringList& CamposFiltro();
const QStringList& OperadoresFiltro();
bool EsCampoFechaFiltro(const QString& campo);
} // namespace Reglas

// One finding of a rule: employee, first day, kind, limit, extra, message.
struct FilaResultado {
    QString empleado;
    QString dia;
    int diaNum = 0; // the day as a number, for sorting
    int tipo = 0;
    int valor = 0;
    QString extra;
    QString mensaje;
};
using Resultados = std::vector<FilaResultado>;
