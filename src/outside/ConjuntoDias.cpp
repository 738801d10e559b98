/*
 * Keeps a resizable set of flags and converts its first eight to and from a byte, with indexed
 * access from outside checked by comprobarIndice.
 */
#include "outside/ConjuntoDias.h"

#include "platform/KvError.h"

#include <algorithm>

namespace {
constexpr int BitsMascara = 8;
constexpr int ErrorSubindice = 9;
} // namespace

ConjuntoDias::ConjuntoDias(int numElementos) {
    setNumElementos(numElementos);
}

void ConjuntoDias::setNumElementos(int n) {
    // A negative size gives an empty set.
    elementos_.resize(std::size_t(std::max(0, n)), false);
}

void ConjuntoDias::comprobarIndice(int i) const {
    if (i < 0 || i >= NumElementos())
        throw KvError(ErrorSubindice, QStringLiteral("ConjuntoDias"),
                      QStringLiteral("Subíndice fuera del intervalo"));
}

bool ConjuntoDias::Elemento(int i) const {
    comprobarIndice(i);
    return elementos_[std::size_t(i)];
}

void ConjuntoDias::setElemento(int i, bool valor) {
    comprobarIndice(i);
    elementos_[std::size_t(i)] = valor;
}

quint8 ConjuntoDias::Mascara() const {
    quint8 m = 0;
    for (int i = 0; i < std::min(NumElementos(), BitsMascara); ++i)
        if (elementos_[std::size_t(i)]) m |= quint8(1u << i);
    return m;
}

void ConjuntoDias::setMascara(quint8 mascara) {
    for (int i = 0; i < std::min(NumElementos(), BitsMascara); ++i)
        elementos_[std::size_t(i)] = (mascara >> i) & 1u;
}

// Inverts a copy, so this set stays as it is. With seven elements, Monday and Wednesday give mask
// 5 and inverse 122; bit 7 stays 0 because the set has no element for it.
quint8 ConjuntoDias::MascaraInversa() const {
    ConjuntoDias inversa(*this);
    inversa.Invertir();
    return inversa.Mascara();
}

void ConjuntoDias::Invertir() {
    elementos_.flip();
}
