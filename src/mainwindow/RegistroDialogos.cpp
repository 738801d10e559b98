#include "mainwindow/RegistroDialogos.h"

#include <QHash>

namespace {
QHash<QString, RegistroDialogos::Abridor>& abridores() {
    static QHash<QString, RegistroDialogos::Abridor> a;
    return a;
}
QString clave(const QString& nombre) {
    return nombre.toCaseFolded();
}
} // namespace

namespace RegistroDialogos {

void ponerAbridor(const QString& nombre, Abridor abridor) {
    abridores().insert(clave(nombre), std::move(abridor));
}

bool tieneAbridor(const QString& nombre) {
    const auto it = abridores().constFind(clave(nombre));
    return it != abridores().cend() && *it;
}

bool mostrar(const QString& nombre) {
    const auto it = abridores().constFind(clave(nombre));
    if (it == abridores().cend() || !*it) return false;
    (*it)();
    return true;
}

} // namespace RegistroDialogos
