/*
 * Plays the click sound and opens the web page, each through a replaceable listener. When a
 * listener is set, the call goes to it and returns before the sound device or the browser is
 * touched; setting an empty std::function brings the desktop path back.
 */
#include "calculator/FuncionesAPI.h"

#include "calculator/Varios.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace abx::FuncionesAPI {

namespace {
// A function-local static is built on first use, so a listener can be set however early the call
// comes.
std::function<void()>& oyenteSonido() {
    static std::function<void()> o;
    return o;
}
std::function<void(const QString&)>& oyenteWeb() {
    static std::function<void(const QString&)> o;
    return o;
}
} // namespace

QString DireccionWeb() { return QStringLiteral("www.kavrelo.com"); }
QString PaginaWeb() { return QStringLiteral("https://www.kavrelo.com/"); }

void ponerOyenteSonido(std::function<void()> oyente) { oyenteSonido() = std::move(oyente); }
void ponerOyenteWeb(std::function<void(const QString&)> oyente) { oyenteWeb() = std::move(oyente); }

void Sonido() {
    if (oyenteSonido()) {
        oyenteSonido()();
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    const QString ruta = Varios::TrayectoriaApp() + QStringLiteral("plop.wav");
    if (!QFileInfo::exists(ruta)) {
        QApplication::beep();
        return;
    }
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    // Played without holding the window: the effect stays loaded for the next click.
    static QPointer<QSoundEffect> efecto;
    // The application object owns the effect. QPointer turns null when that parent deletes it, so
    // a later call builds a new one instead of using a dead pointer.
    if (!efecto) {
        efecto = new QSoundEffect(QCoreApplication::instance());
        efecto->setSource(QUrl::fromLocalFile(ruta));
    }
    efecto->play();
}

void IrWeb() {
    if (oyenteWeb()) {
        oyenteWeb()(PaginaWeb());
        return;
    }
    QDesktopServices::openUrl(QUrl(PaginaWeb()));
}

} // namespace abx::FuncionesAPI
