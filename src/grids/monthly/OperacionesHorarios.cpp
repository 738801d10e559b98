#include "grids/monthly/OperacionesHorarios.h"

#include <QHash>

namespace OperacionesHorarios {

namespace {
QHash<QString, Operacion>& tabla() {
    static QHash<QString, Operacion> t;
    return t;
}
} // namespace

void poner(const QString& nombre, Operacion op) {
    tabla().insert(nombre, std::move(op));
}

bool existe(const QString& nombre) {
    return tabla().value(nombre) != nullptr;
}

bool ejecutar(const QString& nombre, Horarios& ventana) {
    const Operacion op = tabla().value(nombre);
    if (!op) return false;
    op(ventana);
    return true;
}

} // namespace OperacionesHorarios
