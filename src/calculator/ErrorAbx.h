#pragma once

#include <QString>
#include <stdexcept>

namespace abx {

// A failure of one of the program's own routines, with the number, source and
// description its callers test and quote (53: file not found).
struct ErrorAbx : std::runtime_error {
    ErrorAbx(int n, QString o, QString d)
        : std::runtime_error(d.toStdString()), numero(n), origen(std::move(o)), descripcion(std::move(d)) {}
    int numero;
    QString origen;
    QString descripcion;
};

} // namespace abx
