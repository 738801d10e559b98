#pragma once

#include "platform/KvError.h"

#include <QString>
#include <memory>
#include <vector>

// A collection of the generator library: objects shared with whoever added
// them, kept in the order of Add, reached by position from 1 or by key.
// A position or key that is not there raises error 9.
template <typename T>
class ColeccionGen {
public:
    void Add(std::shared_ptr<T> objeto, const QString& clave = {}) {
        objetos_.push_back(std::move(objeto));
        claves_.push_back(clave);
    }
    void Add(const T& objeto, const QString& clave = {}) { Add(std::make_shared<T>(objeto), clave); }

    T& Item(int i) const { return *Puntero(i); }
    T& Item(const QString& clave) const {
        for (std::size_t i = 0; i < claves_.size(); ++i)
            if (!clave.isEmpty() && claves_[i] == clave) return *objetos_[i];
        fueraDeIntervalo();
    }
    const std::shared_ptr<T>& Puntero(int i) const {
        if (i < 1 || i > Count()) fueraDeIntervalo();
        return objetos_[std::size_t(i - 1)];
    }
    int Count() const { return int(objetos_.size()); }
    void Remove(int i) {
        Puntero(i);
        objetos_.erase(objetos_.begin() + (i - 1));
        claves_.erase(claves_.begin() + (i - 1));
    }
    void Clear() {
        objetos_.clear();
        claves_.clear();
    }

private:
    [[noreturn]] static void fueraDeIntervalo() {
        throw KvError(9, QStringLiteral("KVAutoGen8"), QStringLiteral("Subíndice fuera del intervalo"));
    }
    std::vector<std::shared_ptr<T>> objetos_;
    std::vector<QString> claves_;
};
