#pragma once

#include "database/CargaPeriodo.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class Database;

// The content of the monthly grid for 31 days, read with a few set queries
// and kept in memory: one row per employee shown, one cell per day.
namespace Horario {

constexpr int kDias = 31;
constexpr int kColorFestivo = 0xE4E0FF;   // background of holiday columns
constexpr int kColorBlanco = 0xFFFFFF;    // the grid's own background
constexpr int kCampoApodo = 4;            // the default sort field

// What a fill shows.
struct Parametros {
    int primerDia = 0;        // day number of the first column
    int modo = 0;             // 0 shifts, above 0 the incidence type shown
    int colorModo = 0;        // 0 none, 2 user colours, 3 shift-type colours
    int campoOrden = kCampoApodo; // employee field code (checked against the offered ones)
    bool ordenAsc = true;
    QString filtroDpto;       // empty: every department
    bool nombreCompleto = false;
};

struct Celda {
    QString texto;     // abbreviation or incidence value; empty when nothing
    int colorModo = 0; // colour the colour mode gave the cell (0 none)
    bool oscura = false; // carries an incidence of another type than the one shown
    int idTipo = 0;      // the shift type (shift mode); 0 none
    QString notas;       // the day's comment
    bool comentario() const { return !notas.isEmpty(); }
};

struct Fila {
    int idEmpleado = 0;
    QString nombre;     // nickname or full name
    QString valorOrden; // the sort field's value as text
};

struct Dia {
    int dia = 0;
    bool festivo = false; // holiday or weekly rest day
    QString cabecera;     // " L\r\n 5"
};

// The result of a fill.
class Datos {
public:
    Parametros parametros;
    std::vector<Fila> filas;
    std::vector<Celda> celdas; // filas.size() * kDias, row by row
    std::array<Dia, kDias> dias{};
    bool dosMeses = false; // a first of a month falls after the first column
    int colMes2 = 0;       // its day index (1..30), when dosMeses
    std::array<int, kDias> largoMax{}; // longest text placed in each day column
    std::shared_ptr<const CatalogoTipos> catalogo; // shift types as read by the fill
    QStringList fallos; // steps that failed (logged); empty when the fill is whole

    int numFilas() const { return int(filas.size()); }
    Celda& celda(int fila, int d) { return celdas[std::size_t(fila) * kDias + std::size_t(d)]; }
    const Celda& celda(int fila, int d) const {
        return celdas[std::size_t(fila) * kDias + std::size_t(d)];
    }
    // The row of an employee, -1 when not shown.
    int fila(int idEmpleado) const;
    // The cell's final background: the holiday colour under the colour mode's,
    // darkened when the day carries another incidence.
    int fondo(int fila, int d) const;
    // The day index of a day number, -1 outside the 31 days.
    int indiceDia(int dia) const;
    // How many cells of the block hold a comment.
    int comentariosEn(int fila1, int fila2, int d1, int d2) const;

    std::unordered_map<int, int> filaDe; // employee id -> row
};

// The sort fields offered, in the order of the combo box and the menus.
const std::vector<int>& camposOrden();
// A stored sort field: one of the offered ones, or the nickname.
int campoOrdenValido(int campo);

// The day header of a date: weekday letter (X for Wednesday) and day of month.
QString cabeceraDia(int dia);
// The incidence value as the grid shows it (user's decimal separator).
QString textoValor(double valor);

// Rebuilds everything from the company. A failing step is logged, recorded
// in fallos, and the fill goes on.
Datos rellenar(Database& db, const Parametros& p);
// Reads one employee-day again (after a write) and updates its cell. False
// when the employee is not shown or the day lies outside the grid.
bool refrescarDia(Database& db, Datos& datos, int idEmpleado, int dia);
// The same for these employees over [desde, hasta] (day numbers, both
// included), with one read of each table; the cells it updated.
struct CeldaCambiada {
    int fila = 0;
    int dia = 0; // day index
};
std::vector<CeldaCambiada> refrescarBloque(Database& db, Datos& datos, const std::vector<int>& empleados,
                                           int desde, int hasta);

} // namespace Horario
