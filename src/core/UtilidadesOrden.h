#pragma once

#include "core/clsErrores.h"
#include "outside/KVUtils7.h"

#include <QString>
#include <QVariant>
#include <compare>
#include <type_traits>
#include <vector>

class QTreeWidget;

namespace Utilidades {

// Value comparison of the sorts and searches: numbers by value, texts without
// regard to case in the program's text order; anything with a null (or a NaN)
// is unordered.
std::partial_ordering CompararOrden(const QVariant& a, const QVariant& b);
std::partial_ordering CompararOrden(const QString& a, const QString& b);
template <typename N>
requires std::is_arithmetic_v<N> std::partial_ordering CompararOrden(N a, N b) {
    return a <=> b;
}

// Shell sort (gaps 1, 4, 13, 40, ...) of elements first to first + count - 1,
// in place; other elements stay. Not stable. A range outside the array is
// logged and leaves it unchanged.
template <typename T>
void OrdenaArray(std::vector<T>& array, bool descendente, qint32 cuenta, qint32 primero);

// Sorts the rows of a list by the numbers (or, with esFecha, the dates) shown
// in `columna` (1-based, 2 or more), ascending (orden 0) or descending (1).
// A cell that is no number (or date) is logged and leaves the list as it was.
void ListViewSortOnNonStringField(QTreeWidget* lista, int columna, int orden, bool esFecha);

// Binary search in an ascending array: the index of an element equal to the
// value, or -1.
qint32 BinSearchLong(const std::vector<qint32>& array, qint32 valor);

// Binary search of a row by two fields in a table sorted by field 1, then by
// field 2; the row, or -1. A first row beyond the last is error
// kvObjectError + 640; errors are logged and raised again.
qint32 BuscaParOrdenadoLongs(const TablaFilas& tabla, int campo1, qint32 valor1, int campo2,
                             qint32 valor2, qint32 primeraFila = 0);

// For any keyed collection whose Item(clave) fails with error 5 on a missing
// key (ColeccionClave): true unless the lookup fails with error 5.
template <typename C> bool ExisteEnColeccion(const C& coleccion, const QString& clave);
// Removes every item of the collection (one by one when it can, else at once).
template <typename C> void VaciaColeccion(C& coleccion);

// The smallest multiple of b above a (for a >= 0, b > 0); b = 0 is logged as
// a division by zero and gives 0.
qint32 LimSup(qint32 a, qint32 b);
inline float MayorSng(float a, float b) {
    return a < b ? b : a;
}
inline qint32 MayorLng(qint32 a, qint32 b) {
    return a < b ? b : a;
}
inline qint32 MenorLng(qint32 a, qint32 b) {
    return b < a ? b : a;
}

} // namespace Utilidades

// ------------------------------------------------------------ implementation

namespace Utilidades {

template <typename T>
void OrdenaArray(std::vector<T>& array, bool descendente, qint32 cuenta, qint32 primero) {
    ErrorScope scope("Utilidades \\ OrdenaArray");
    try {
        if (cuenta <= 1) return;
        if (primero < 0 || qint64(primero) + cuenta > qint64(array.size()))
            throw KvError(9, QStringLiteral("Kavrelo"),
                          QStringLiteral("Subíndice fuera del intervalo"));
        qint64 h = 0;
        do
            h = 3 * h + 1;
        while (h <= cuenta);
        do {
            h = h / 3; // the term before in 1, 4, 13, 40, ...
            for (qint64 i = primero + h; i <= qint64(primero) + cuenta - 1; ++i) {
                T v = array[std::size_t(i)];
                qint64 j = i;
                // (element j - h > v) xor descending; false when a null is involved.
                for (;;) {
                    const auto c = CompararOrden(array[std::size_t(j - h)], v);
                    if (c == std::partial_ordering::unordered ||
                        (c == std::partial_ordering::greater) == descendente)
                        break;
                    array[std::size_t(j)] = array[std::size_t(j - h)];
                    j -= h;
                    if (j - h < primero) break;
                }
                array[std::size_t(j)] = std::move(v);
            }
        } while (h != 1);
    } catch (...) {
        manejarYSeguir();
    }
}

template <typename C> bool ExisteEnColeccion(const C& coleccion, const QString& clave) {
    try {
        (void)coleccion.Item(clave);
        return true;
    } catch (const KvError& e) {
        return e.numero() != 5;
    } catch (...) {
        return true;
    }
}

template <typename C> void VaciaColeccion(C& coleccion) {
    ErrorScope scope("Utilidades \\ VaciaColeccion");
    try {
        if constexpr (requires { coleccion.Remove(1); }) {
            while (coleccion.Count() > 0)
                coleccion.Remove(1);
        } else {
            coleccion.Clear();
        }
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace Utilidades
