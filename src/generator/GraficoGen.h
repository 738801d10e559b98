#pragma once

#include "generator/VistaPreviaGen.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The chart of step 4: one of the six figures of the generated schedule as a
// bar of 0 to 100 steps per employee, scaled to the busiest employee's total
// (days for the two day figures, minutes for the four hour figures), with
// the figure's mean, minimum, maximum and how unevenly it is spread. It reads
// only the totals the preview counted, so it agrees with "Tabla datos".
namespace GraficoGen {

constexpr int Pasos = 100;

// The figures the side panel offers, top to bottom: key and caption.
struct Entrada {
    const char* clave;
    const char* rotulo;
};
const std::vector<Entrada>& Entradas();

// The key chosen last in any step 4; empty until the first choice, and kept
// from one run of the wizard to the next.
QString& EstadisticaElegida();

// The value of an employee and the scale for a key; nothing for an unknown
// key. The title of a key, "" for an unknown one.
std::optional<qint64> Valor(const clsEstadistica& e, const QString& clave);
std::optional<qint64> ValorMax(const VistaPreviaGen::Estadisticas& est, const QString& clave);
QString ConvTitulo(const QString& clave);
bool EsDeHoras(const QString& clave);

// A number rounded to that many decimals (halves to the even neighbour) in
// the user's number format, without grouping or trailing zeros.
QString Numero(double v, int decimales);

struct Dibujo {
    bool valido = false;          // a known key: bars and figures drawn
    QString titulo;
    std::vector<int> pasos;       // per employee, 0 to 100
    std::vector<QString> rotulos; // shown inside the bar; empty below 5 steps
    QString media, minimo, maximo, desviacion;
    bool rojo = false;            // the spread exceeds 5 % of the mean
};
Dibujo Calcular(const VistaPreviaGen::Estadisticas& est, const QString& clave);

} // namespace GraficoGen
