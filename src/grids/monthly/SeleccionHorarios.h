#pragma once

#include "grids/monthly/BloqueHorarios.h"
#include "grids/monthly/RellenoHorarios.h"

#include <QString>
#include <vector>

class Database;

// The monthly grid's selection buffer: a block of cells copied from the grid,
// kept by the window (never on the system clipboard), and its paste with the
// block's top-left cell on another cell, of the same or other employees, in
// the same or another month.
namespace Horario {

// A selected block of the grid: rows of Datos::filas and day indexes (0-30).
struct Seleccion {
    int fila1 = 0, fila2 = -1, dia1 = 0, dia2 = -1;
    int filas() const { return fila2 - fila1 + 1; }
    int dias() const { return dia2 - dia1 + 1; }
    int celdas() const { return filas() * dias(); }
    bool valida() const { return fila2 >= fila1 && dia2 >= dia1; }
};

// The company-file side of a selection of the grid given.
BloqueDatos bloqueDe(const Datos& datos, const Seleccion& s);

// What a copy keeps: per cell (row by row) its text and, in shift mode, its
// shift type and the department worked in each range that has one.
class BufferSeleccion {
public:
    struct DptoCopiado {
        int idTramo = 0;
        QString departamento;
    };

    bool vacio() const { return filas_ == 0; }
    void vaciar() { *this = BufferSeleccion{}; }
    int filas() const { return filas_; }
    int dias() const { return dias_; }
    int celdas() const { return filas_ * dias_; }
    bool deTurnos() const { return deTurnos_; }
    const QString& texto(int i, int j) const { return textos_[indice(i, j)]; }
    int tipo(int i, int j) const { return deTurnos_ ? tipos_[indice(i, j)] : 0; }
    const std::vector<DptoCopiado>& dptos(int i, int j) const { return dptos_[indice(i, j)]; }

    // CopiarSel: fills the buffer from the grid's block (shift types and
    // departments read from the company file in shift mode).
    static BufferSeleccion copiar(Database& db, const Datos& datos, const Seleccion& s, int modo);

private:
    std::size_t indice(int i, int j) const { return std::size_t(i) * std::size_t(dias_) + std::size_t(j); }
    int filas_ = 0;
    int dias_ = 0;
    bool deTurnos_ = true;
    std::vector<QString> textos_;
    std::vector<int> tipos_;
    std::vector<std::vector<DptoCopiado>> dptos_;
};

// One row of a block about to be pasted in shift mode, as its edges see it:
// the employee, its first day and the shift type pasted there, its last day
// and the type pasted there (a day of 0 is not tested).
struct FilaPegada {
    int idEmpleado = 0;
    QString nombre; // as the message names the employee
    int diaIzq = 0;
    int tipoIzq = 0;
    int diaDcha = 0;
    int tipoDcha = 0;
};
// The overlap tests a typed shift gets, at the edges of a pasted block: the
// first day's shift against the employee's shift of the day before, the last
// day's shift past midnight against the day after (the stored shifts). True
// when the block may be written; otherwise the first overlap has been told
// and nothing is to be written. Every grid's paste goes through it.
bool sinSolapesBordes(Database& db, const std::vector<FilaPegada>& filas);

enum class ResultadoPegado {
    Vacio,   // nothing copied (message shown)
    NoCabe,  // the block does not fit from the target cell (message shown)
    Solape,  // a pasted shift overlaps a neighbouring day (message shown)
    Fallo,   // the write failed and was rolled back (message shown)
    Pegado   // written
};

struct Pegado {
    ResultadoPegado resultado = ResultadoPegado::Vacio;
    BloqueDatos bloque; // the target block (when tested)
    bool escrito = false; // the company file changed
};

// PegarSel: tests the buffer against the grid from the target cell (fit,
// and in shift mode the overlaps at the block's edges), then writes it in one
// transaction: the target's shifts (or values of the incidence type modo)
// replaced by the buffer's. A refusal or a failure writes nothing and says
// why. Sets glbModificado, and glbCompactar above 300 cells, only when it
// wrote.
Pegado PegarSel(Database& db, const Datos& datos, int fila, int dia, const BufferSeleccion& b,
                int modo, const Progreso& progreso = {});

} // namespace Horario
