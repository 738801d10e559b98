#pragma once

#include "grids/annual/RellenoAnual.h"

#include <QString>
#include <functional>
#include <vector>

class Database;

// Blocks of the annual grid (months by days of one employee's year): the copy
// buffer, its paste and the deletions. Every bulk write is one transaction: a
// refusal or a failure writes nothing and says why.
namespace Anual {

// A rectangle of cells: months mes1..mes2 and days dia1..dia2 (both included).
struct Bloque {
    int mes1 = 1, mes2 = 0, dia1 = 1, dia2 = 0;
    bool valido() const {
        return mes1 >= 1 && mes2 <= kMeses && mes1 <= mes2 && dia1 >= 1 && dia2 <= kDias && dia1 <= dia2;
    }
    int meses() const { return mes2 - mes1 + 1; }
    int dias() const { return dia2 - dia1 + 1; }
    bool unaCelda() const { return valido() && meses() == 1 && dias() == 1; }
};

// What a copy keeps of each cell of the block.
struct CeldaCopiada {
    bool existe = true; // the source date exists (a missing one pastes nothing)
    QString texto;
    int idTipo = 0;     // shift mode
    std::vector<std::pair<int, QString>> dptos; // (the range's start, department)
};

class BufferAnual {
public:
    bool vacio() const { return meses_ == 0; }
    void vaciar() { *this = BufferAnual{}; }
    int meses() const { return meses_; }
    int dias() const { return dias_; }
    int modo() const { return modo_; }
    const CeldaCopiada& celda(int i, int j) const { return celdas_[std::size_t(i * dias_ + j)]; }

    // Copies the block from the fill shown (departments read in shift mode).
    static BufferAnual copiar(Database& db, const Datos& datos, const Bloque& b);

private:
    int meses_ = 0;
    int dias_ = 0;
    int modo_ = 0;
    std::vector<CeldaCopiada> celdas_;
};

enum class ResultadoPegado { Vacio, DiaInexistente, NoCabe, Solape, Fallo, Pegado };

// Pastes the buffer with its top-left cell on (mes, dia) of the employee's
// year (named nombre in the messages): refused before any write when that day
// does not exist, when the block runs past December or day 31, or when a
// shift at the block's edges overlaps the employee's shift of the day before
// or after (the tests a typed shift gets); days that do not exist are skipped.
// The target's shifts (or values of the incidence type shown) are replaced by
// the buffer's in one transaction: all or nothing. A pasted shift gets the
// copied departments on its ranges of the same start. In shift mode `avance`
// gets each cell's share of the write (0 before the first one's step).
ResultadoPegado pegar(Database& db, const Parametros& p, int mes, int dia, const BufferAnual& b,
                      const QString& nombre = {}, const std::function<void(int)>& avance = {});

// The block's shifts with their departments (shift mode) or its values of
// the incidence type shown; one transaction. True when it ran to the end.
bool eliminar(Database& db, const Parametros& p, const Bloque& b);
// The day comments of the block; one transaction. True when it ran to the end.
bool eliminarComentarios(Database& db, const Parametros& p, const Bloque& b);

// The user colour of the block's existing days (DiaEmple.Color): painted,
// with a day record created where there is none, or taken away, deleting
// the records left with no comment and no incidence value; one transaction.
bool colorear(Database& db, const Parametros& p, const Bloque& b, int color);
bool quitarColor(Database& db, const Parametros& p, const Bloque& b);

// The day numbers of the block's existing dates, in order.
std::vector<int> diasDe(int anyo, const Bloque& b);

} // namespace Anual
