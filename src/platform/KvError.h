#pragma once

#include <QString>
#include <stdexcept>

// The error base of the program's own errors (the object error base of the
// original runtime). Errors raised by our code use kvObjectError + n.
constexpr int kvObjectError = static_cast<int>(0x80040000u);

// The one error type that crosses procedure boundaries: a number that callers
// test, the source that raised it, a description, and (where known) a line.
class KvError : public std::runtime_error {
public:
    KvError(int numero, QString fuente, QString descripcion, int linea = 0)
        : std::runtime_error(descripcion.toStdString()), numero_(numero),
          fuente_(std::move(fuente)), descripcion_(std::move(descripcion)), linea_(linea) {}

    int numero() const { return numero_; }
    const QString& fuente() const { return fuente_; }
    const QString& descripcion() const { return descripcion_; }
    int linea() const { return linea_; }

private:
    int numero_;
    QString fuente_;
    QString descripcion_;
    int linea_;
};
