#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <iterator>
#include <vector>

class Statement;

// A block of query rows indexed (field, row), the shape in which a whole
// result is fetched at once: the first index is the field, the second the row.
// An empty table (no rows, or never filled) has no elements.
class TablaFilas {
public:
    TablaFilas() = default;
    TablaFilas(int campos, int filas);

    // Fetches every remaining row of a statement (all of its columns).
    static TablaFilas desdeConsulta(Statement& consulta);

    int campos() const { return campos_; }
    int filas() const { return filas_; }
    // The upper bound of the row index (-1 when there are no rows).
    int ultimaFila() const { return filas_ - 1; }
    bool vacia() const { return filas_ == 0 || campos_ == 0; }

    // Throws KvError 9 outside the bounds.
    QVariant& operator()(int campo, int fila);
    const QVariant& operator()(int campo, int fila) const;

    // Appends one row of empty values and returns its index.
    int anadirFila();
    void vaciar();

private:
    std::size_t indice(int campo, int fila) const;
    int campos_ = 0;
    int filas_ = 0;
    std::vector<QVariant> celdas_; // row after row
};

// The program's utility library: SQL literals, letter codes, array searches
// and sorts, minute arithmetic. Failures are KvError exceptions with the
// source "KVUtils7".
namespace KVUtils7 {

// A day (date-time) as a numeric SQL literal of its day number, independent of
// the user's regional settings: 45292 for 1 January 2024, 45292.5 at noon.
// A value that is not finite is error 6 (overflow).
QString FechaSQL(double dia);
// A single-precision number as an SQL numeric literal ("." as separator, the
// shortest text that reads back as the same number). Not finite: error 6.
QString NumeroSQL(float numero);

// Letter codes in the order of spreadsheet column names: 0 "A", 25 "Z",
// 26 "AA", 701 "ZZ", 702 "AAA", 18277 "ZZZ". A negative number is error 5.
QString NumAAbrev(int numero);
// The inverse of NumAAbrev. Letters may be in either case. A code that is
// empty, holds anything other than the letters A to Z, or whose number does
// not fit in 16 bits gives -1.
int AbrevANum(const QString& codigo);

// True when the array has no elements.
template <typename C> bool ArrayVacio(const C& array) {
    return std::empty(array);
}
inline bool ArrayVacio(const TablaFilas& tabla) {
    return tabla.vacia();
}

// Binary search of a date in an ascending array: its index, or a negative
// number -(insertion point) - 1 when it is absent.
int BuscaFecha(const std::vector<int>& fechas, int fecha);
int BuscaFecha(const std::vector<double>& fechas, double fecha);

// Values compare as the program compares them: numbers (and dates) by value,
// texts in the program's text order (case and accents do not count); a number
// sorts before a text; a comparison involving a null value is unordered.
std::partial_ordering CompararValores(const QVariant& a, const QVariant& b);

// The lowest row between primeraFila and ultimaFila (-1: the last row) whose
// field `columna` equals `valor`, in a table sorted ascending by that field;
// -1 when no row holds it.
int BuscaEnColumna(const TablaFilas& tabla, int columna, const QVariant& valor, int primeraFila = 0,
                   int ultimaFila = -1);
// Sorts rows primera to primera + cuenta - 1 in place by field `columna`
// (ascending, or descending when asked); other rows are untouched; rows with
// equal values keep their order; null values go first. A range outside the
// table is error 9.
void OrdenaArray2D(TablaFilas& tabla, int columna, bool descendente, int cuenta, int primera);

// Minutes shared by the ranges [desde1, hasta1] and [desde2, hasta2]; 0 when
// they are apart, touch or one is empty.
int SolapeMinutos(int desde1, int hasta1, int desde2, int hasta2);

inline int MayorInt(int a, int b) {
    return a < b ? b : a;
}
inline int MenorInt(int a, int b) {
    return b < a ? b : a;
}

// Whole hours of a minute count (not wrapped at 24) and the minutes left:
// ParteHoras(n) * 60 + ParteMinutos(n) == n. A negative count gives a
// negative or zero hour part and minutes of 0 to -59.
int ParteHoras(qint32 minutos);
int ParteMinutos(qint32 minutos);

} // namespace KVUtils7
