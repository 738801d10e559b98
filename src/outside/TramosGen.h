#pragma once

#include "outside/TramoGen.h"

#include <QString>
#include <vector>

// The time ranges of a generator shift type, in the order they were added.
// Item counts from 1; an index or key that is not there raises error 9.
class TramosGen {
public:
    void Add(const TramoGen& tramo, const QString& clave = {});
    const TramoGen& Item(int i) const;
    const TramoGen& Item(const QString& clave) const;
    int Count() const { return int(tramos_.size()); }

    std::vector<TramoGen>::const_iterator begin() const { return tramos_.begin(); }
    std::vector<TramoGen>::const_iterator end() const { return tramos_.end(); }

private:
    std::vector<TramoGen> tramos_;
    std::vector<QString> claves_;
};
