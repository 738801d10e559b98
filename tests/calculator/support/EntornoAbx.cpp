/*
 * Supplies the main function and the shared surroundings of the calculator's tests. It redirects
 * the user's folders to a temporary one, starts Qt offscreen and installs a responder that records
 * each message and takes its answer from a queue. A listener empties both before each test, so
 * answers must be queued within the test that needs them.
 */
#include "EntornoAbx.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Held by pointer because the folder is created in main, not at first use. It lives until the
// program ends and is then deleted.
std::unique_ptr<QTemporaryDir>& temporal() {
    static std::unique_ptr<QTemporaryDir> d;
    return d;
}

std::deque<int>& cola() {
    static std::deque<int> c;
    return c;
}

QList<abx::MensajeSolicitud>& registro() {
    static QList<abx::MensajeSolicitud> r;
    return r;
}

class Limpieza : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        cola().clear();
        registro().clear();
    }
};

// The low three bits select the set of buttons. A Yes/No box answers Yes, or No when its second
// button is the default; other sets answer OK.
int porDefecto(int estilo) {
    switch (estilo & 7) {
    case abx::Msg::YesNoCancel:
    case abx::Msg::YesNo: return (estilo & abx::Msg::DefaultButton2) ? abx::Msg::No : abx::Msg::Yes;
    default: return abx::Msg::OK;
    }
}

} // namespace

namespace EntornoAbx {

QString raiz() { return temporal()->path(); }

QString carpetaPrueba() {
    // There is no current test outside a running one, hence the fallback name.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString nombre = info ? QString::fromUtf8(info->test_suite_name()) + QLatin1Char('_') +
                                QString::fromUtf8(info->name())
                          : QStringLiteral("general");
    // Parameterised tests have "/" in their names, which would otherwise create nested folders.
    nombre.replace(QLatin1Char('/'), QLatin1Char('_'));
    QDir d(raiz() + QStringLiteral("/pruebas/") + nombre);
    // A second call within one test deletes what the first one left there.
    d.removeRecursively();
    QDir().mkpath(d.path());
    return d.path();
}

void encolar(int respuesta) { cola().push_back(respuesta); }
// This refers to the live record, so copy it if it must outlast the test.
const QList<abx::MensajeSolicitud>& mostrados() { return registro(); }
bool mostrado(const QString& fragmento) {
    for (const auto& m : registro())
        if (m.texto.contains(fragmento)) return true;
    return false;
}

} // namespace EntornoAbx

int main(int argc, char** argv) {
    temporal() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/abxtest-XXXXXX"));
    const QByteArray home = temporal()->path().toUtf8();
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", home + "/Documentos");
    qputenv("XDG_RUNTIME_DIR", home + "/runtime");
    // Qt picks its platform when the application object is built, so the variables must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(temporal()->path() + QStringLiteral("/runtime"));
    QFile::setPermissions(temporal()->path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Abacorvinex"));
    QApplication::setApplicationName(QStringLiteral("Abacorvinex"));
    abx::ponerRespondedorMensajes([](const abx::MensajeSolicitud& m) {
        registro().push_back(m);
        if (cola().empty()) return porDefecto(m.estilo);
        const int r = cola().front();
        cola().pop_front();
        return r;
    });

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Limpieza);
    return RUN_ALL_TESTS();
}
