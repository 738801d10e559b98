#pragma once

#include "dayviews/FilasDia.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class Database;

// One employee's month as the employee-month view shows it: the day cells of
// a six-week calendar (day, range texts or the absence's name, holidays) and
// the chart of one 24-hour row per day, with the bars of the ranges, the
// continuation on the next row of a range that ends on the next day, the
// absence bars and the legend entries in use.
struct CeldaMes {
    int dia = 0;        // day of the month
    QStringList rangos; // "08:00 - 16:00", by start
    QString ausencia;   // the absence type's name
    bool festivo = false;
};

struct ContenidoMes {
    int idEmpleado = 0;
    int anyo = 0;
    int mes = 0;
    bool activo = false;
    QString mensaje;      // for an employee not active in the month
    int celdaDia1 = 0;    // cell of day 1: 0 Monday .. 6 Sunday
    std::vector<CeldaMes> dias;
    ContenidoDia grafico; // one line per day, its bars
    // Legend: worked, then the absence types 1 to 4; which show, and their colours.
    std::array<bool, 5> leyenda{};
    std::array<QColor, 5> colores{};
    int celdaFin() const { return celdaDia1 + int(dias.size()); }
};

namespace MesEmpleado {
// The range text of a cell: both ends as hh:mm joined by " - " (00:00 at midnight).
QString textoRango(int desde, int hasta);
ContenidoMes cargar(Database& db, int idEmpleado, const QString& apodo, int anyo, int mes);
// A year the year box accepts.
bool anyoValido(const QString& texto);
} // namespace MesEmpleado
