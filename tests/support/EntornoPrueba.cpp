/*
 * Holds the main() of the test programs and the state their tests share. main() makes the
 * temporary home, points the environment at it, starts Qt and sends message boxes and prompts to
 * the single Respuestas object, then runs the tests. A listener empties that object and the
 * settings before each test, so nothing scripted in one test reaches the next. The environment
 * must be set before QApplication is built, since Qt reads its platform from there.
 */
#include "EntornoPrueba.h"

#include "platform/Dialogos.h"
#include "platform/Registro.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Empty until main() fills it, so raiz() and carpetaPrueba() cannot be used from static
// initialisers. The folder is removed when the static is destroyed at exit.
std::unique_ptr<QTemporaryDir>& temporal() {
    static std::unique_ptr<QTemporaryDir> d;
    return d;
}

// Clears the settings and the answers before every test.
class Limpieza : public ::testing::EmptyTestEventListener {
    // GoogleTest calls this before it builds the fixture, but after SetUpTestSuite(): answers or
    // settings prepared there are gone when the first test starts.
    void OnTestStart(const ::testing::TestInfo&) override {
        Respuestas::instancia().limpiar();
        // Choosers nobody scripted are cancelled: no test ever waits on a window.
        Dialogos::ponerRespondedor(
            [](const Dialogos::Solicitud&) { return Dialogos::Respuesta::cancelada(); });
        Registro::almacen().clear();
        Registro::sincronizar();
    }
};

} // namespace

namespace EntornoPrueba {

QString raiz() { return temporal()->path(); }

QString carpetaPrueba() {
    // There is no current test outside a test body or its fixture, for instance in
    // SetUpTestSuite(); the folder is then "general".
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString nombre = info ? QString::fromUtf8(info->test_suite_name()) + QLatin1Char('_') +
                                QString::fromUtf8(info->name())
                          : QStringLiteral("general");
    // Parameterised tests have slashes in their names, which would make nested folders: suite
    // "A/B" with test "c/0" becomes "A_B_c_0".
    nombre.replace(QLatin1Char('/'), QLatin1Char('_'));
    QDir d(raiz() + QStringLiteral("/pruebas/") + nombre);
    // Every call empties the folder, also a second one within the same test, so a caller that
    // needs its files later keeps the path instead of asking again.
    d.removeRecursively();
    QDir().mkpath(d.path());
    return d.path();
}

} // namespace EntornoPrueba

Respuestas& Respuestas::instancia() {
    static Respuestas r;
    return r;
}

void Respuestas::limpiar() {
    mensajes_.clear();
    entradas_.clear();
    mostrados_.clear();
    pedidas_.clear();
    alMostrar_ = {};
}

QStringList Respuestas::textos() const {
    QStringList r;
    for (const auto& m : mostrados_) r << m.texto;
    return r;
}

bool Respuestas::contiene(const QString& fragmento) const {
    for (const auto& m : mostrados_)
        if (m.texto.contains(fragmento)) return true;
    return false;
}

int Respuestas::responder(const MensajeSolicitud& m) {
    // Recorded first, so the effect already finds this message in mostrados(). The queue is looked
    // at after the effect, which may therefore still queue the answer to this very message.
    // Answers are taken in order, whatever the text of the message.
    mostrados_.push_back(m);
    if (alMostrar_) alMostrar_();
    if (mensajes_.empty()) return respuestaPorDefecto(m.estilo);
    const int r = mensajes_.front();
    mensajes_.pop_front();
    return r;
}

std::optional<QString> Respuestas::responderEntrada(const EntradaSolicitud& e) {
    pedidas_.push_back(e);
    if (entradas_.empty()) return std::nullopt;
    // A queued nullopt cancels the prompt, while a queued empty text accepts it with nothing
    // typed. Both are read before pop_front() destroys the entry.
    const bool cancelada = !entradas_.front().has_value();
    const QString texto = entradas_.front().value_or(QString());
    entradas_.pop_front();
    if (cancelada) return std::nullopt;
    return texto;
}

int main(int argc, char** argv) {
    temporal() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kvtest-XXXXXX"));
    const QByteArray home = temporal()->path().toUtf8();
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", home + "/Documentos");
    qputenv("XDG_RUNTIME_DIR", home + "/runtime");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(temporal()->path() + QStringLiteral("/runtime"));
    QDir().mkpath(temporal()->path() + QStringLiteral("/Documentos"));
    // Qt expects the runtime folder to be open to its owner alone and warns otherwise.
    QFile::setPermissions(temporal()->path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kavrelo"));
    QApplication::setApplicationName(QStringLiteral("Kavrelo"));
    ponerRespondedorMensajes([](const MensajeSolicitud& m) { return Respuestas::instancia().responder(m); });
    ponerRespondedorEntradas(
        [](const EntradaSolicitud& e) { return Respuestas::instancia().responderEntrada(e); });

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Limpieza);
    const int r = RUN_ALL_TESTS();
    // Done while the application object and the temporary folder still exist.
    Registro::reiniciar();
    return r;
}
