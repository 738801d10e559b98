// "Turnos filtrados según Tipo" on a real X display with a window manager:
// opened through Tipos de Turno › Filtrar, its list of types dropped down
// with the mouse, real keys.

#include "FixtureX11.h"

namespace {

class TiposFiltradosX11 : public FixtureX11 {
protected:
    // The window's type box: the drop-down control that was not there before
    // it opened (its text and arrow split its colour in parts).
    std::optional<QRect> cajaTipos(const QList<QRect>& antes, int ms = 20000) {
        std::optional<QRect> r;
        X11::esperar([&] {
            for (const QRect& a : programa->desplegables())
                if (!antes.contains(a)) r = r ? r->united(a) : a;
            return r.has_value();
        }, ms);
        return r;
    }
    QImage recorte(const QRect& r) { return programa->captura().copy(r); }
};

// Enter in the open list of types chooses the type and closes only the list;
// Esc in it closes only the list; Esc with nothing dropped down closes the
// window. Nothing is written.
TEST_F(TiposFiltradosX11, EnterAndEscInTheOpenListOfTypesAreTheLists) {
    arrancar(QStringLiteral("Semanal"));
    if (HasFatalFailure()) return;
    const QString antesSemana = semanaEntera();
    const QList<QRect> antes = programa->desplegables();
    // Tipos de Turno › Filtrar: the chooser, its first type, Aceptar.
    programa->tecla(QStringLiteral("alt+t"));
    programa->asentar();
    programa->tecla(QStringLiteral("f"));
    const auto titulo = programa->esperarOtraActiva();
    ASSERT_TRUE(titulo.has_value()) << "no chooser came up";
    programa->teclas({QStringLiteral("alt+s"), QStringLiteral("Down")});
    programa->asentar();
    programa->tecla(QStringLiteral("Return"));
    ASSERT_TRUE(programa->esperarPrincipalActiva());
    const auto caja = cajaTipos(antes);
    if (!caja) programa->guardarCaptura(QStringLiteral("filtrados-sin-ventana"));
    ASSERT_TRUE(caja.has_value()) << "the window did not open";
    programa->asentar();

    // Esc: the list closes, the window stays.
    const QImage cerrado = programa->captura();
    programa->clic(caja->center());
    ASSERT_TRUE(esperarCambioGrande(cerrado)) << "the list did not drop down";
    programa->asentar();
    const QImage desplegado = programa->captura();
    programa->tecla(QStringLiteral("Escape"));
    EXPECT_TRUE(esperarCambioGrande(desplegado)) << "Esc left the list open";
    programa->asentar();
    bool sigue = cajaTipos(antes).has_value();
    if (!sigue) programa->guardarCaptura(QStringLiteral("filtrados-esc"));
    ASSERT_TRUE(sigue) << "Esc in the list closed the window";

    // Enter: the list closes, the box shows the type chosen, the window stays.
    const QImage tipoAntes = recorte(*caja);
    const QImage cerrado2 = programa->captura();
    programa->clic(caja->center());
    ASSERT_TRUE(esperarCambioGrande(cerrado2)) << "the list did not drop down again";
    programa->asentar();
    const QImage desplegado2 = programa->captura();
    programa->teclas({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    EXPECT_TRUE(esperarCambioGrande(desplegado2)) << "Enter left the list open";
    programa->asentar();
    sigue = cajaTipos(antes).has_value();
    if (!sigue) programa->guardarCaptura(QStringLiteral("filtrados-enter"));
    ASSERT_TRUE(sigue) << "Enter in the list closed the window";
    EXPECT_NE(recorte(*caja), tipoAntes) << "the type chosen is not shown";

    // Esc with nothing dropped down closes the window.
    programa->tecla(QStringLiteral("Escape"));
    EXPECT_TRUE(X11::esperar([&] {
        for (const QRect& a : programa->desplegables())
            if (!antes.contains(a)) return false;
        return true;
    }, 8000)) << "Esc did not close the window";
    EXPECT_EQ(semanaEntera(), antesSemana);
}

} // namespace
