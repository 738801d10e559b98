// The grids' tool bars on a real display at the size the grids open: the
// staffing button shows whole, and a bar too short for its buttons lists
// the others under its "››" button, where they work.

#include "FixtureX11.h"

namespace {

class BarrasX11 : public FixtureX11 {};

TEST_F(BarrasX11, EveryToolBarCommandIsReachableAtTheOpeningSize) {
    for (const char* vista : {"Semanal", "Horarios"}) {
        SCOPED_TRACE(vista);
        arrancar(QLatin1String(vista));
        if (HasFatalFailure()) return;
        QList<QRect> puestos;
        X11::esperar([&] {
            puestos = programa->areas(X11::Programa::kColorPuestos);
            return puestos.size() == 1;
        }, 8000);
        if (puestos.size() != 1) programa->guardarCaptura(QStringLiteral("barra-") + QLatin1String(vista));
        ASSERT_EQ(puestos.size(), 1) << "the staffing button is not shown";
        EXPECT_GE(puestos[0].width(), 30);
        EXPECT_GE(puestos[0].height(), 12);

        const QList<QRect> mas = programa->areas(X11::Programa::kColorMasBotones);
        if (mas.isEmpty()) continue; // every button shows on its bar
        ASSERT_EQ(mas.size(), 1);
        // The list under "››" ends with the colour mode, after the date
        // command: that one opens its window.
        const QImage antes = programa->captura();
        programa->clic(mas[0].center());
        ASSERT_TRUE(esperarCambioGrande(antes)) << "the \"››\" button opened nothing";
        programa->teclas({QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")});
        const auto titulo = programa->esperarOtraActiva(8000);
        if (!titulo) programa->guardarCaptura(QStringLiteral("mas-") + QLatin1String(vista));
        ASSERT_TRUE(titulo.has_value()) << "the command chosen under \"››\" opened no window";
        programa->tecla(QStringLiteral("Escape"));
        EXPECT_TRUE(programa->esperarPrincipalActiva()) << titulo->toStdString();
    }
}

} // namespace
