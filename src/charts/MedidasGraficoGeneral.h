#pragma once

#include "charts/AlmacenGraficoGeneral.h"

#include <QString>
#include <QStringList>
#include <vector>

// The rows of the general chart's list of measures and what each draws: the
// six work measures, a blank row, the four absence types, then (after a row
// holding one blank) every incidence type.
namespace MedidasGraficoGeneral {

// The list's texts: absence names are the four built-in types' names, the
// incidence names those of the store.
QStringList filas(const QStringList& nombresAusencias, const QStringList& nombresIncidencias);
// Separator rows (6, and 11 when there are incidence types) draw nothing.
bool esSeparador(int fila);

// One measure ready to draw: the bar of each employee (its length value and
// tip text), the strip of each day (height value and tip text), the scales
// and the three captions over the bars.
struct Medida {
    std::vector<qint64> barras;        // rounded to a whole for the length
    std::vector<QString> textosBarra;  // " 12 días " (blank before and after)
    std::vector<double> dias;
    std::vector<QString> textosDia;    // the day's value with its unit
    qint64 escalaBarras = 0;           // the largest bar
    double escalaDias = 0;             // the largest day
    QString unidad;
    QString rotuloMedio;
    QString rotuloFinal;
};
Medida medida(const AlmacenGraficoGeneral& almacen, int fila);

// The daily strip inside a frame W twips wide for N days: wide (bars 60
// twips), narrow (20) or, under 30 twips a day, scrolling (a strip 30 × N
// wide with a scroll bar of (30 × N − W) / 100 steps).
struct Franja {
    enum Modo { Ancha, Estrecha, Desplazable };
    Modo modo = Ancha;
    qint64 anchoFranja = 0;
    int maximoDesplazamiento = 0;
    qint64 anchoDia = 0;
    std::vector<qint64> izquierdas;
};
Franja franja(qint64 anchoMarco, int numDias);

// Length of a bar of value v when the full room A stands for the scale M:
// v × A / M, at least 30; 0 (no bar) when v < 1. Formed in 64 bits.
qint64 anchoBarra(qint64 v, qint64 room, qint64 escala);
// Height of a day of value v in a strip H high scaled to M; 0 for none.
qint64 altoDia(double v, qint64 alto, double escala);

} // namespace MedidasGraficoGeneral
