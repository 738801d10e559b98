#include "core/Varios.h"

#include "core/UtilidadesCarpetas.h"
#include "core/clsErrores.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

std::function<void(const QString&)>& reproductorFijado() {
    static std::function<void(const QString&)> r;
    return r;
}

const char* archivoDeSonido(int numero) {
    switch (numero) {
    case 0:
        return "plop.wav";
    case 1:
        return "Rellenado.wav";
    case 2:
        return "Problemas.wav";
    default:
        return nullptr;
    }
}

// Plays without waiting; one effect per file, kept loaded for the next time.
void reproducir(const QString& ruta) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (ruta.isEmpty()) {
        QApplication::beep();
        return;
    }
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    static QHash<QString, QPointer<QSoundEffect>> efectos;
    QPointer<QSoundEffect>& efecto = efectos[ruta];
    if (!efecto) {
        efecto = new QSoundEffect(QCoreApplication::instance());
        efecto->setSource(QUrl::fromLocalFile(ruta));
    }
    efecto->play();
}

} // namespace

namespace Varios {

void ponerReproductor(std::function<void(const QString& ruta)> reproductor) {
    reproductorFijado() = std::move(reproductor);
}

void Sonido(int numero) {
    ErrorScope scope("Varios \\ Sonido");
    try {
        QString ruta;
        if (const char* archivo = archivoDeSonido(numero)) {
            ruta = Utilidades::TrayectoriaApp() + QLatin1Char('/') + QLatin1String(archivo);
            if (!QFileInfo::exists(ruta)) ruta.clear();
        }
        if (reproductorFijado())
            reproductorFijado()(ruta);
        else
            reproducir(ruta);
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace Varios
