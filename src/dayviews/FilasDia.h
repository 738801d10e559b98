#pragma once

#include <QColor>
#include <QString>
#include <vector>

class Database;

// The content of the day views as plain data: the lines of the canvas (an
// employee row, a department header or the message of an empty day), the bars
// over the 24 hours of each row and the day's totals. Days are day numbers,
// times minutes after midnight.

// The minutes of one time range counted for its day.
struct TramoMedido {
    int desde = 0;
    int hasta = 0;       // 1440 for a range ending at midnight
    int minutos = 0;     // all of them counted for the day, also those past midnight
    bool pasaDia = false; // ends on the next day: drawn to the end of the row
};
TramoMedido medirTramo(int desde, int hasta);

struct LineaDia {
    enum Tipo { Empleado, Cabecera, Mensaje };
    Tipo tipo = Empleado;
    QString texto;     // nickname, "Dpto:" header or the empty-day message
    int idEmpleado = 0; // 0 on headers and messages
    int minutos = 0;
    int nocturnos = 0;
    QString tagTotal;  // "V", "E", "P", "L" on an absence row
    QString total;     // the row total shown at its right (day view)
    bool rojo = false;    // the month chart's day number of a holiday
    bool negrita = false; // the month chart's day number of a worked day
    int dia = 0;          // the month chart's row: the day a double click on it opens
};

struct BarraDia {
    int linea = 0; // index into the lines
    int k = 0;     // 0 for the row's first bar
    int idEmpleado = 0;
    int desde = 0; // minutes; an absence spans 0..1440
    int hasta = 0;
    bool pasaDia = false;
    QString tag; // the absence letter, empty for a worked range
    QString tooltip;
    int dia = 0;         // the shift's day when it differs from the view's (month chart)
    QColor color;        // its own colour (month chart legend); invalid: by kind
    bool resalta = true; // the mouse lights it
    int pasaFin = 0;     // twips it is drawn past the row's right end
    bool ausencia() const { return !tag.isEmpty(); }
};

struct TotalesDia {
    int filas = 0;
    int vacaciones = 0, enfermos = 0, permiso = 0, libres = 0; // types 1, 2, 3, 4
    int minutos = 0;
    int nocturnos = 0;
    int activos = 0; // employees active on the day
    int trabajando() const { return filas - (vacaciones + enfermos + permiso + libres); }
    // The average per row, halves to the even minute.
    int promedio() const;
};

struct ContenidoDia {
    int dia = 0;
    std::vector<LineaDia> lineas;
    std::vector<BarraDia> barras;
    int registros = 0;       // records of the day's query
    bool anchoFijo = false;  // more than 60 records: the window keeps its width
    bool vacio = true;       // no shift: one message line
    bool puestosIncompletos = false;
    TotalesDia totales;
};

namespace FilasDia {
constexpr int LimiteAnchoLibre = 60;

// Every active employee with a shift on the day: one row per employee (by
// nickname) with a bar per range, or a full-width bar for an absence, the row
// totals and the day's totals.
ContenidoDia empleadosDia(Database& db, int dia);
// The ranges worked on the day under the department worked in each: all
// departments (dpto empty) with ranges without one first, or one department.
ContenidoDia departamentosDia(Database& db, int dia, const QString& dpto);

// The values of the "Resumen" tab, top to bottom: "Nº empleados:",
// "Trabajando:", the four absence lines (types 2, 3, 1, 4), "Total horas:",
// "Diurnas:", "Nocturnas:", "Promedio horas:".
std::vector<QString> textosResumen(const ContenidoDia& c);
// The tooltip of a worked range: "08:00 a 16:00", " del día posterior" past midnight.
QString tooltipTramo(const TramoMedido& t);
} // namespace FilasDia
