#include "core/Varios.h"

#include "core/SonidoWav.h"
#include "core/UtilidadesCarpetas.h"
#include "core/clsErrores.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <memory>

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

// The sounds read once, by their path.
std::optional<SonidoWav> sonidoDe(const QString& ruta) {
    static QHash<QString, std::optional<SonidoWav>> leidos;
    auto it = leidos.find(ruta);
    if (it == leidos.end()) it = leidos.insert(ruta, SonidoWav::Leer(ruta));
    return *it;
}

// Plays a sound on the output to its end, on a thread of its own with the
// event loop the output needs, while the calling thread waits for it. False
// when the output refused it.
bool tocarHastaElFinal(const QAudioDevice& salida, const SonidoWav& sonido) {
    bool tocado = false;
    std::unique_ptr<QThread> hilo(QThread::create([&] {
        QBuffer datos;
        datos.setData(sonido.muestras);
        datos.open(QIODevice::ReadOnly);
        QAudioSink sink(salida, sonido.formato);
        QEventLoop bucle;
        QObject::connect(&sink, &QAudioSink::stateChanged, &bucle, [&](QAudio::State estado) {
            if (estado == QAudio::IdleState || estado == QAudio::StoppedState) bucle.quit();
        });
        // An output that never says it is done does not hold the program.
        QTimer::singleShot(sonido.duracionMs + 1000, &bucle, &QEventLoop::quit);
        sink.start(&datos);
        if (sink.error() != QAudio::NoError) return;
        tocado = true;
        bucle.exec();
        sink.stop();
    }));
    hilo->start();
    hilo->wait();
    return tocado;
}

// Plays a sound file and returns once it has played. A file that cannot be
// found or read, or an output that refuses it, gives the system's default
// sound; without an audio device the sound plays unheard, taking as long.
void reproducir(const QString& ruta) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    const std::optional<SonidoWav> sonido = ruta.isEmpty() ? std::nullopt : sonidoDe(ruta);
    if (!sonido) {
        QApplication::beep();
        return;
    }
    const QAudioDevice salida = QMediaDevices::defaultAudioOutput();
    if (salida.isNull()) {
        QThread::msleep(ulong(sonido->duracionMs));
        return;
    }
    if (!salida.isFormatSupported(sonido->formato) || !tocarHastaElFinal(salida, *sonido)) QApplication::beep();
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
