#include "mainwindow/InstanciaUnica.h"

#include "platform/Disco.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

InstanciaUnica::InstanciaUnica(QString rutaBloqueo) : ruta_(std::move(rutaBloqueo)) {}

InstanciaUnica::~InstanciaUnica() = default;

bool InstanciaUnica::comprobar() {
    if (tomada()) return true;
    Disco::crearCarpeta(QFileInfo(ruta_).absolutePath());
    auto lock = std::make_unique<QLockFile>(ruta_);
    lock->setStaleLockTime(0); // held for the whole run: never taken as stale by age
    if (!lock->tryLock(0)) return false;
    lock_ = std::move(lock);
    return true;
}

bool InstanciaUnica::tomada() const {
    return lock_ && lock_->isLocked();
}

QString InstanciaUnica::rutaPorDefecto() {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return carpeta + QStringLiteral("/kavrelo.lock");
}

QString InstanciaUnica::mensajeRechazo() {
    return QStringLiteral("Hay otra copia de Kavrelo ejecutándose en este ordenador.\n"
                          "No es posible ejecutar dos instancias del programa simultáneamente.");
}

InstanciaUnica& instanciaPrograma() {
    static InstanciaUnica i;
    return i;
}
