#pragma once

#include <QFileDevice>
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

// The failure of a file operation on `ruta`, numbered as the classic file
// functions number theirs.
inline ErrorAbx ErrorDeArchivo(const QFileDevice& f, const QString& ruta) {
    int numero = 57; // device I/O error
    switch (f.error()) {
    case QFileDevice::PermissionsError:
    case QFileDevice::OpenError: numero = 75; break; // path/file access error
    case QFileDevice::ResourceError: numero = 61; break; // disk full
    default: break;
    }
    return ErrorAbx(numero, ruta, f.errorString());
}

} // namespace abx
