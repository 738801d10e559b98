#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class CatalogoTipos;
class Database;

// One employee's year as the annual grid shows it: twelve month rows by
// thirty-one day columns, read with one set of queries for the whole year.
namespace Anual {

constexpr int kMeses = 12;
constexpr int kDias = 31;
constexpr int kColorFestivo = 0xE4E0FF; // holidays and weekly rest days
constexpr int kColorBlanco = 0xFFFFFF;  // the grid's own background
constexpr int kColorFalso = 0x808080;   // dates that do not exist

// What a fill shows.
struct Parametros {
    int empleado = 0;
    int anyo = 0;
    int modo = 0;      // 0 shifts, above 0 the incidence type shown
    int colorModo = 0; // 0 none, 2 user colours, 3 shift-type colours
};

struct Celda {
    bool existe = true;   // false: 30 February and the like
    int dia = 0;          // day number (0 when the date does not exist)
    bool festivo = false; // holiday or weekly rest day
    QString texto;        // abbreviation or incidence value
    int idTipo = 0;       // the shift type (shift mode)
    int colorModo = 0;    // the colour the colour mode gave the cell (0 none)
    bool oscura = false;  // the day carries an incidence of another type
    QString notas;        // the day's comment
    bool comentario() const { return !notas.trimmed().isEmpty(); }
};

class Datos {
public:
    Parametros parametros;
    std::array<Celda, kMeses * kDias> celdas{};
    QStringList fallos; // steps that failed (logged); empty when whole
    std::shared_ptr<const CatalogoTipos> catalogo; // shift types as the fill read them

    // mes 1..12, dia 1..31
    Celda& celda(int mes, int dia) { return celdas[std::size_t((mes - 1) * kDias + dia - 1)]; }
    const Celda& celda(int mes, int dia) const {
        return celdas[std::size_t((mes - 1) * kDias + dia - 1)];
    }
    // The cell's final background, layered: the holiday colour (or the grey
    // of a date that does not exist) under the colour mode's, darkened when
    // the day carries another incidence.
    int fondo(int mes, int dia) const;
};

// True for a cell that is no date of the year (29 February of a common year,
// 30 and 31 February, the 31st of April, June, September and November).
bool DiaErroneo(int anyo, int mes, int dia);
// The day number of a cell; 0 when the date does not exist.
int diaDe(int anyo, int mes, int dia);
// First and last day numbers of a year.
int primerDia(int anyo);
int ultimoDia(int anyo);

// Rebuilds the year from the company. A failing step is logged, recorded in
// fallos, and the fill goes on.
Datos rellenar(Database& db, const Parametros& p);

} // namespace Anual
