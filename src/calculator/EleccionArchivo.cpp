#include "calculator/EleccionArchivo.h"

#include <QFileDialog>

namespace abx::EleccionArchivo {

namespace {
Respondedor& respondedor() {
    static Respondedor r;
    return r;
}
} // namespace

void ponerRespondedor(Respondedor r) { respondedor() = std::move(r); }

QString abrir(QWidget* propietaria, const QString& filtros, const QString& inicial) {
    if (respondedor()) return respondedor()(filtros);
    QString elegido = inicial;
    return QFileDialog::getOpenFileName(propietaria, QString(), QString(), filtros, &elegido);
}

} // namespace abx::EleccionArchivo
