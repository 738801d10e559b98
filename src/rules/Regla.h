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
    QString textoValor;    // the limit as a rules file wrote it when that is no plain 0..32000; empty: valor
    bool sinValor = false; // a rules file left the limit empty: the review takes the rule before's
    QString campoEmpl;     // Empleados column of the filter; empty: all employees
    QString opComparacion; // "= ", "> ", "< " or "<>"
    QString criterio;      // the value compared (a short date for date columns)
    QString excl;          // "ExclVac" or empty (kinds 5 and 7)
    QStringList mas;       // fields after the seventh: kept and written back, read by nothing

    // The days of kind 21 as the rule is written; empty for the other kinds.
    QString diasTexto() const {
        if (tipo != 21) return {};
        return textoXDias.isEmpty() && xDias != 0 ? QString::number(xDias) : textoXDias;
    }
    // The limit as the rule is written.
    QString valorTexto() const { return textoValor.isEmpty() ? QString::number(valor) : textoValor; }
    bool tieneFiltro() const {
        return !campoEmpl.isEmpty() && !opComparacion.isEmpty() && !criterio.isEmpty();
    }
    // The fields joined by ";" (seven, and any further ones it was read with).
    QString linea() const;
    // A rule read from a line, or the reason it is refused: a line that
    // cannot be listed (fewer than seven fields, a kind that is no number).
    // Every other field loads as written; the review tells the fields it
    // cannot read (errorRevision), runs nothing for an unknown kind and
    // covers every employee for an unknown filter.
    static std::optional<Regla> desdeLinea(const QString& linea, QString* error);
    // What stops the review of the rule: a limit or a number of days that
    // is no number.
    QString errorRevision() const;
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
