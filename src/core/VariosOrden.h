#pragma once

#include <QSet>
#include <QString>
#include <QVariant>
#include <type_traits>
#include <vector>

namespace Varios {

namespace detalle {
// The text form of an element, compared without regard to case; false when
// it has none (a null value).
inline bool claveDe(const QString& v, QString& clave) {
    clave = v.toCaseFolded();
    return true;
}
inline bool claveDe(const QVariant& v, QString& clave) {
    if (v.isNull() || !v.canConvert<QString>()) return false;
    clave = v.toString().toCaseFolded();
    return true;
}
template <typename N>
requires std::is_arithmetic_v<N>
bool claveDe(N v, QString& clave) {
    clave = QVariant::fromValue(v).toString();
    return true;
}
} // namespace detalle

// Moves the distinct values of the array (texts compared without regard to
// case) to its front, in the order of their first occurrence, and sets the
// rest to the empty value (empty text, 0). Returns how many are distinct; the
// array keeps its size.
template <typename T> qint32 QuitaRepetidos(std::vector<T>& array) {
    QSet<QString> vistas;
    std::size_t k = 0;
    QString clave;
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (!detalle::claveDe(array[i], clave) || vistas.contains(clave)) continue;
        vistas.insert(clave);
        if (k != i) array[k] = array[i];
        ++k;
    }
    for (std::size_t i = k; i < array.size(); ++i)
        array[i] = T{};
    return qint32(k);
}

} // namespace Varios
