#pragma once

#include "database/BaseDatosEscritura.h"

#include <chrono>
#include <vector>

class Database;

// The weekly grid's one-shift buffer and the writes of one shift at a time:
// copy, paste with the overlap test against the neighbouring days, the swap
// of two shifts, the deletions. No window here: the window forwards to these.
namespace Semanal {

// A copied shift: its type and the department worked in each range. Type 0:
// the copied cell had no shift (pasting it deletes the target's shift).
struct TurnoCopiado {
    int idTipo = 0;
    BaseDatos::ListaDptos dptos;
    bool vacio() const { return idTipo <= 0; }
};

enum class Pegado {
    Escrito,   // the cell holds the shift (or, for an empty buffer, none)
    SinCelda,  // no employee or no day: nothing written
    Solape,    // overlaps the day before or after: told, nothing written
    Fallido    // the write failed (told by the writer)
};

// The shift of an employee-day as the buffer keeps it.
TurnoCopiado copiar(Database& db, int idEmpleado, int dia);
// Writes a copied shift into an employee-day. With copiarDptos each range gets
// the copied range's department, otherwise the employee's own.
Pegado pegar(Database& db, const TurnoCopiado& t, int idEmpleado, int dia, bool copiarDptos);
// Deletes the employee's shift of the day; false when there was none.
bool eliminar(Database& db, int idEmpleado, int dia);
// Swaps the shifts of two employee-days, all or nothing: when either write is
// refused both cells keep their own shifts.
bool intercambiar(Database& db, int emp1, int dia1, int emp2, int dia2, bool copiarDptos);
// Deletes the shifts of the seven days from lunes of the employees given (and
// the departments worked in them); returns how many shifts.
int borrarSemana(Database& db, const std::vector<int>& empleados, int lunes);

// A pending swap: started on one cell, completed by a click on another within
// 15 seconds, measured on a monotonic clock.
class Intercambio {
public:
    using Reloj = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kPlazo{15000};

    void iniciar(int fila, int col, int idEmpleado, int dia, Reloj::time_point ahora = Reloj::now());
    void cancelar() { activo_ = false; }
    bool activo() const { return activo_; }
    // Milliseconds left; 0 or less when over.
    long long restante(Reloj::time_point ahora = Reloj::now()) const;
    bool vigente(Reloj::time_point ahora = Reloj::now()) const { return activo_ && restante(ahora) > 0; }
    int fila() const { return fila_; }
    int col() const { return col_; }
    int idEmpleado() const { return idEmpleado_; }
    int dia() const { return dia_; }
    // The status text of the countdown.
    static QString textoCuenta(long long restanteMs);

private:
    bool activo_ = false;
    int fila_ = -1, col_ = -1, idEmpleado_ = 0, dia_ = 0;
    Reloj::time_point inicio_{};
};

} // namespace Semanal
