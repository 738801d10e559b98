#pragma once

#include "database/CargaPeriodo.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <functional>
#include <vector>

class Database;

// The content of the weekly grid, read with a few set queries and laid out in
// memory: per employee a block of rows with every time range of every shift
// of the week, the day totals and the weekly total.
//
// Columns: 0 the name; day d (0 Monday .. 6 Sunday) in 4d+1 (from), 4d+2 (to),
// 4d+3 (hours) and the narrow separator 4d+4; 29 the weekly total. The rows
// below are those under the two header rows.
namespace Semanal {

constexpr int kColumnas = 30;
constexpr int kColTotal = 29;
constexpr int kGris = 0xC0C0C0;     // day total cells
constexpr int kAlterno = 0xC0FFFF;  // every other block without colour mode
constexpr int kAzul = 0xFF0000;     // the line after the last employee with shifts
constexpr int kRojo = 0xFF;
constexpr int kCampoApodo = 4;

// Column of a day's first cell (from) and of its hours cell.
constexpr int colDesde(int d) { return 4 * d + 1; }
constexpr int colHoras(int d) { return 4 * d + 3; }
// The day (0-6) of a column, -1 for the name, separator and total columns.
int diaDeColumna(int col);

struct Parametros {
    int lunes = 0;               // day number of the Monday shown
    int colorModo = 0;           // 0 alternate blocks, 1 departments worked, 2 user, 3 shift types
    int campoOrden = kCampoApodo;
    bool ordenAsc = true;
    QString filtroDpto;          // empty: every department
    bool mostrarTodos = true;    // employees without shifts too
    bool nombreCompleto = false;
    int soloEmpleado = 0;        // above 0: that employee's block alone (a refresh)
};

enum class TipoFila { Tramo, Total, Separador };

struct Fila {
    TipoFila tipo = TipoFila::Separador;
    int idEmpleado = 0; // 0 for separators
    bool primera = false; // first row of its block
};

struct Celda {
    QString texto;
    int color = 0; // program colour (0: the grid's own)
    // The colour is the grid's own background (a grey day total, the pale
    // yellow of every other block, the blue line), not one a colour mode laid.
    bool fondoPropio = false;
    bool negrita = false;
    bool comentario = false; // the comment mark
};

class Datos {
public:
    Parametros parametros;
    std::vector<Fila> filas;
    std::vector<Celda> celdas; // filas.size() * kColumnas
    std::array<int, 7> dias{};
    std::array<bool, 7> festivo{};
    int numEmpleados = 0;
    int filaAzul = -1; // separator after the last employee with shifts
    std::shared_ptr<const TurnosPeriodo> turnos;
    std::shared_ptr<const ExtrasPeriodo> extras;
    QStringList fallos; // the description of each step that failed
    // Comments deleted since the fill (the panel and the marks no longer show them).
    std::unordered_set<quint64> comentariosBorrados;

    int numFilas() const { return int(filas.size()); }
    Celda& celda(int f, int c) { return celdas[std::size_t(f) * kColumnas + std::size_t(c)]; }
    const Celda& celda(int f, int c) const {
        return celdas[std::size_t(f) * kColumnas + std::size_t(c)];
    }
    int idEmpleado(int f) const { return f >= 0 && f < numFilas() ? filas[std::size_t(f)].idEmpleado : 0; }
    // The day number of a column (a day's separator column included), 0 for
    // the name and total columns.
    int diaColumna(int col) const;
    // The employees shown, top to bottom, each once.
    std::vector<int> empleados() const;
    // The first row of an employee's block, -1 when not shown.
    int filaDe(int idEmpleado) const;
    const TurnoCargado* turno(int idEmpleado, int dia) const;
    QString comentario(int idEmpleado, int dia) const;
    // What an employee's refreshed block was read from (newer than turnos and extras).
    std::unordered_map<int, std::shared_ptr<const TurnosPeriodo>> turnosDe;
    std::unordered_map<int, std::shared_ptr<const ExtrasPeriodo>> extrasDe;
};

// The header texts of a day: "5 ene 2026" and "lunes".
QString textoFecha(int dia);
QString textoDiaSemana(int dia);
// "HH:mm" of a number of minutes (past 24 h the hours keep counting).
QString textoHoras(int minutos);

// The sort fields offered (the same as the monthly grid's).
const std::vector<int>& camposOrden();

// Rebuilds everything from the company. A failing step is logged, recorded in
// fallos, and the fill goes on. Above 100 employees, `progreso` hears the
// percentage of them written after each one.
Datos rellenar(Database& db, const Parametros& p, const std::function<void(int)>& progreso = {});

// One employee's week read again (after a write), to be laid out in place of
// the old block: leerBloque reads it (nullopt when the grid must be filled
// again instead: the employee not shown, or moving between those with and
// without shifts); quitarBloque takes the old rows out, ponerBloque puts the
// new ones in (a model removes and inserts its rows in between).
struct BloqueNuevo {
    int idEmpleado = 0;
    int fila = 0;   // first row of the block
    int antes = 0;  // rows of the old block, its separator included
    bool azul = false; // its separator is the line after the last employee with shifts
    Datos datos;    // the new block and its separator
    int despues() const { return datos.numFilas(); }
};
std::optional<BloqueNuevo> leerBloque(Database& db, const Datos& d, int idEmpleado);
void quitarBloque(Datos& d, const BloqueNuevo& b);
void ponerBloque(Datos& d, const BloqueNuevo& b);
// The three in a row; false when the grid must be filled again.
bool refrescarEmpleado(Database& db, Datos& d, int idEmpleado);

// The mode after a press of the colour button: 0 -> 1 -> 2 -> 3 -> 0.
int siguienteModoColor(int modo);
int modoColorValido(int modo);
QString textoModoColor(int modo);

} // namespace Semanal
