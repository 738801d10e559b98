#pragma once

#include "database/BaseDatosEscritura.h"

#include <QString>

// Writing one day cell of a grid: a typed text (the cell editor's commit) and
// a cell dragged onto another. Each write runs in one transaction; a refused
// entry writes nothing and says why in a message box.
namespace Horario {

struct Escritura {
    bool rechazado = false; // refused (message shown) or failed: nothing written
    bool fallido = false;   // the write itself failed (told): what was typed is kept
    bool escrito = false;   // the company changed
    QString texto;          // the cell's new text (when escrito)
};

// The typed text of a cell of employee/day in the mode given (0 shifts, above
// 0 an incidence type). Shift mode: an abbreviation (any case), empty deletes;
// incidence mode: a number, "h:mm" as decimal hours, empty or 0 deletes.
Escritura confirmarCelda(int modo, int idEmpleado, int dia, const QString& texto);

// A cell picked up with the right button.
struct Recogida {
    int idEmpleado = 0;
    int dia = 0;
    QString texto;              // abbreviation or value shown in the cell
    BaseDatos::ListaDptos dptos; // department worked in each range (shift mode)
    bool mover = false;          // Ctrl alone was held: the source is emptied
};
// Reads what the drop needs of the source cell.
Recogida recoger(int modo, int idEmpleado, int dia, const QString& texto, bool mover);

struct Soltado {
    Escritura destino;
    bool origenVaciado = false;
};
// Writes the picked-up cell into the target employee-day (whose cell shows
// textoDestino) and, for a move, empties the source: all or nothing.
Soltado soltar(int modo, const Recogida& r, int idEmpleado, int dia, const QString& textoDestino,
               bool copiarDptos);

} // namespace Horario
