// Abacorvinex on a real X display with a window manager: the tool switch
// through the windows' own menus, with real keys.

#include "EscritorioX11.h"
#include "EntornoPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

namespace {

class AbacorvinexX11 : public ::testing::Test {
protected:
    void TearDown() override {
        if (proceso.state() == QProcess::NotRunning) return;
        proceso.kill();
        proceso.waitForFinished(5000);
    }

    // The program started as a user starts it, with a home of its own.
    void arrancar() {
        ASSERT_TRUE(pantalla.lista()) << pantalla.error().toStdString();
        const QString home = EntornoPrueba::carpetaPrueba() + QStringLiteral("/home");
        QDir().mkpath(home + QStringLiteral("/runtime"));
        QFile::setPermissions(home + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        proceso.setProcessEnvironment(X11::entornoPrograma(pantalla, home));
        proceso.setWorkingDirectory(EntornoPrueba::carpetaPrueba());
        proceso.setStandardOutputFile(QProcess::nullDevice());
        proceso.setStandardErrorFile(QProcess::nullDevice());
        // The pointer out of the way, so that no tool tip comes up.
        pantalla.xdotool({QStringLiteral("mousemove"), QStringLiteral("1"), QStringLiteral("1")});
        proceso.start(QStringLiteral(ABACORVINEX_PROGRAMA), {});
        ASSERT_TRUE(proceso.waitForStarted(20000)) << "the program does not start";
        ASSERT_TRUE(esperarVentana({}).has_value()) << "no window of the program came up";
    }

    // The program's windows on the screen that are more than a speck.
    QStringList ventanas() const {
        const QString salida = QString::fromUtf8(pantalla.xdotool(
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
             QString::number(proceso.processId())}));
        QStringList r;
        for (const QString& w : salida.split(u'\n', Qt::SkipEmptyParts))
            if (interior(w).width() > 50) r << w;
        return r;
    }
    // A window's inside, in screen coordinates.
    QRect interior(const QString& ventana) const {
        const QString info = QString::fromUtf8(pantalla.ejecutar(QStringLiteral("xwininfo"), {QStringLiteral("-id"), ventana}));
        auto valor = [&](const char* campo) {
            const QRegularExpression re(QLatin1String(campo) + QStringLiteral(":\\s+(-?\\d+)"));
            return re.match(info).captured(1).toInt();
        };
        return {valor("Absolute upper-left X"), valor("Absolute upper-left Y"), valor("Width"), valor("Height")};
    }
    // Waits for one tool window of the program to stand alone on the screen,
    // other than `antes`; its id.
    std::optional<QString> esperarVentana(const QString& antes) {
        QString nueva;
        const bool vista = X11::esperar([&] {
            const QStringList v = ventanas();
            if (v.size() != 1 || v.front() == antes) return false;
            nueva = v.front();
            return true;
        });
        if (!vista) return std::nullopt;
        // Let the window manager finish placing it.
        QRect antesR;
        X11::esperar([&] {
            const QRect r = interior(nueva);
            const bool quieta = r == antesR;
            antesR = r;
            return quieta;
        }, 3000);
        return nueva;
    }
    void teclas(const QStringList& nombres) {
        pantalla.xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + nombres);
    }
    // "&Utilidades" of the window that has the keyboard, then the item of
    // the letter: the menu is waited for, as a user waits to see it.
    void utilidades(const QString& letra) {
        const int antes = ventanas().size();
        teclas({QStringLiteral("alt+u")});
        X11::esperar([&] { return ventanas().size() > antes; }, 5000);
        teclas({letra});
    }

    X11::Pantalla pantalla;
    QProcess proceso;
};

// Each tool opens where the tool it replaces stood, switch after switch: its
// inside at the same place on the screen, never a title bar higher.
TEST_F(AbacorvinexX11, ElCambioDeHerramientaConservaElSitio) {
    arrancar();
    if (HasFatalFailure()) return;
    QString actual = ventanas().value(0);
    ASSERT_FALSE(actual.isEmpty());
    pantalla.xdotool({QStringLiteral("windowmove"), actual, QStringLiteral("160"), QStringLiteral("140")});
    ASSERT_TRUE(X11::esperar([&] { return interior(actual).topLeft() == QPoint(160, 140); }, 5000))
        << "the window manager did not move the calculator";
    const QPoint sitio = interior(actual).topLeft();
    // Calculator, plotter, calculator, loans, statistics, plotter,
    // calculator, converter: the letters of their items in "&Utilidades", or
    // the calculator's own key Ctrl+O.
    const struct {
        const char* tecla;
        const char* destino;
    } pasos[] = {{"f", "Funciones"},   {"ctrl+o", "Calculadora"}, {"p", "Préstamos"},       {"e", "Estadísticas"},
                 {"f", "Funciones"},   {"ctrl+o", "Calculadora"}, {"u", "Convertidor"}};
    for (const auto& paso : pasos) {
        SCOPED_TRACE(paso.destino);
        pantalla.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), actual});
        const QString tecla = QLatin1String(paso.tecla);
        if (tecla.size() == 1)
            utilidades(tecla);
        else
            teclas({tecla});
        const auto nueva = esperarVentana(actual);
        ASSERT_TRUE(nueva.has_value()) << "the tool did not open alone";
        actual = *nueva;
        const QPoint donde = interior(actual).topLeft();
        EXPECT_EQ(donde, sitio) << "at " << donde.x() << "," << donde.y() << " instead of " << sitio.x() << ","
                                << sitio.y();
    }
}

} // namespace
