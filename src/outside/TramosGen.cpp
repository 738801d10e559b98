/*
 * Stores ranges and their keys in two parallel vectors, so Add must extend both for a key to find
 * its range.
 */
#include "outside/TramosGen.h"

#include "platform/KvError.h"

namespace {
[[noreturn]] void tramoInexistente() {
    throw KvError(9, QStringLiteral("TramosGen"), QStringLiteral("Subíndice fuera del intervalo"));
}
} // namespace

void TramosGen::Add(const TramoGen& tramo, const QString& clave) {
    tramos_.push_back(tramo);
    claves_.push_back(clave);
}

const TramoGen& TramosGen::Item(int i) const {
    if (i < 1 || i > Count()) tramoInexistente();
    return tramos_[std::size_t(i - 1)];
}

const TramoGen& TramosGen::Item(const QString& clave) const {
    // An empty key marks a range without one and never matches; among duplicates the first added
    // wins.
    for (std::size_t i = 0; i < claves_.size(); ++i)
        if (!clave.isEmpty() && claves_[i] == clave) return tramos_[i];
    tramoInexistente();
}
