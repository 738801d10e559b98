// The monthly grid closed while maximised opens maximised again, also when
// another view is open and maximised behind it: the whole window area, its
// frame's buttons in the menu bar, never a frameless window of its normal
// size in the middle.

#include "FixtureX11.h"

#include <QFileInfo>
#include <QSettings>

namespace {

class HorariosMaximizadoX11 : public FixtureX11 {};

TEST_F(HorariosMaximizadoX11, ClosedMaximisedItReopensMaximisedOverAnotherView) {
    ASSERT_TRUE(pantalla.lista()) << pantalla.error().toStdString();
    X11::Programa::Ajustes a;
    a.vistaInicio = QStringLiteral("Horarios");
    a.primerDia = QStringLiteral("2026-12-14");
    programa = std::make_unique<X11::Programa>(pantalla, a);
    {
        QSettings s(QFileInfo(programa->rutaEmpresa()).absolutePath() + QStringLiteral("/home/.config/Kavrelo/Kavrelo.ini"),
                    QSettings::IniFormat);
        s.setValue(QStringLiteral("Horarios/WState"), 2);
    }
    ASSERT_TRUE(programa->arrancar()) << programa->error().toStdString();
    const auto puestos = [&] { return programa->areas(X11::Programa::kColorPuestos); };
    // Opened maximised: its staffing button where a maximised grid has it.
    ASSERT_TRUE(X11::esperar([&] { return puestos().size() == 1; }, 8000)) << "the monthly grid does not show";
    ASSERT_TRUE(clicCeldaNueva()) << "the monthly grid shows no current cell";
    const QList<QRect> maximizada = puestos();
    const QString antes = semanaEntera();

    // The weekly grid opens over it, maximised too; back to the monthly grid
    // and Esc closes it; Ctrl+H opens it again.
    QList<QRect> mensual = programa->selecciones();
    programa->tecla(QStringLiteral("ctrl+s"));
    ASSERT_TRUE(programa->esperarSeleccionNueva(mensual).has_value()) << "the weekly grid shows no current cell";
    programa->asentar();
    programa->tecla(QStringLiteral("ctrl+h"));
    ASSERT_TRUE(X11::esperar([&] { return puestos() == maximizada; }, 8000)) << "the monthly grid is not on top";
    programa->asentar();
    programa->tecla(QStringLiteral("Escape"));
    ASSERT_TRUE(X11::esperar([&] { return puestos() != maximizada; }, 8000)) << "Esc did not close the monthly grid";
    programa->asentar();
    programa->tecla(QStringLiteral("ctrl+h"));
    const bool igual = X11::esperar([&] { return puestos() == maximizada; }, 8000);
    programa->asentar();
    const bool sigue = puestos() == maximizada;
    if (!igual || !sigue) programa->guardarCaptura(QStringLiteral("horarios-no-maximizada"));
    EXPECT_TRUE(igual && sigue) << "the monthly grid did not open maximised over the weekly grid";
    EXPECT_EQ(semanaEntera(), antes) << "the company changed";
}

} // namespace
