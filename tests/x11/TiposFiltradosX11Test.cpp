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
    // Esc with nothing dropped down: true once the window's type box (any
    // drop-down control not among `antes`) is gone.
    bool cerradaConEsc(const QList<QRect>& antes) {
        programa->tecla(QStringLiteral("Escape"));
        return X11::esperar([&] {
            for (const QRect& a : programa->desplegables())
                if (!antes.contains(a)) return false;
            return true;
        }, 8000);
    }
    // Tipos de Turno › Filtrar: the chooser, its first type, Aceptar. The
    // window's type box once it is open (`antes`: the drop-down controls
    // before), nullopt when it did not open.
    std::optional<QRect> abrir(const QList<QRect>& antes) {
        programa->tecla(QStringLiteral("alt+t"));
        programa->asentar();
        programa->tecla(QStringLiteral("f"));
        if (!programa->esperarOtraActiva()) return std::nullopt;
        programa->teclas({QStringLiteral("alt+s"), QStringLiteral("Down")});
        programa->asentar();
        programa->tecla(QStringLiteral("Return"));
        if (!programa->esperarPrincipalActiva()) return std::nullopt;
        const auto caja = cajaTipos(antes);
        if (!caja) programa->guardarCaptura(QStringLiteral("filtrados-sin-ventana"));
        programa->asentar();
        return caja;
    }
    // The tree's selected node on the screen: a list selection not among
    // `antes`; nullopt when none comes.
    std::optional<QRect> nodoElegido(const QList<QRect>& antes, int ms = 8000) {
        std::optional<QRect> r;
        X11::esperar([&] {
            r.reset();
            for (const QRect& a : programa->selecciones(true))
                if (!antes.contains(a)) r = a;
            return r.has_value();
        }, ms);
        return r;
    }
};

// The tree has the keyboard once the window opens, with no node chosen: the
// first Down chooses the first node (the first employee) and the list shows
// it; Home, which goes to the first node, then leaves it where it is.
TEST_F(TiposFiltradosX11, TheFirstDownAfterOpeningChoosesTheFirstEmployee) {
    arrancar(QStringLiteral("Semanal"));
    if (HasFatalFailure()) return;
    const QString antesSemana = semanaEntera();
    const QList<QRect> antes = programa->desplegables();
    const auto caja = abrir(antes);
    ASSERT_TRUE(caja.has_value()) << "the window did not open";
    const QList<QRect> otrasListas = programa->selecciones(true);
    EXPECT_FALSE(nodoElegido(otrasListas, 500).has_value()) << "a node is chosen before any key";

    const QImage vacia = programa->captura();
    programa->tecla(QStringLiteral("Down"));
    EXPECT_TRUE(esperarCambioGrande(vacia)) << "the first Down did not fill the list";
    programa->asentar();
    const auto primera = nodoElegido(otrasListas);
    if (!primera) programa->guardarCaptura(QStringLiteral("filtrados-sin-nodo"));
    ASSERT_TRUE(primera.has_value()) << "the first Down chose no node";
    const QImage trasBajar = programa->captura();
    programa->tecla(QStringLiteral("Home"));
    programa->asentar();
    const auto inicio = nodoElegido(otrasListas);
    ASSERT_TRUE(inicio.has_value()) << "Home chose no node";
    if (*inicio != *primera) programa->guardarCaptura(QStringLiteral("filtrados-primer-abajo"));
    EXPECT_EQ(*inicio, *primera) << "the first Down chose a node below the first";
    EXPECT_LT(pixelesDistintos(trasBajar, programa->captura()), 1500) << "Home changed the list";

    EXPECT_TRUE(cerradaConEsc(antes)) << "Esc did not close the window";
    EXPECT_EQ(semanaEntera(), antesSemana);
}

// Enter in the open list of types chooses the type and closes only the list;
// Esc in it closes only the list; Esc with nothing dropped down closes the
// window. Nothing is written.
TEST_F(TiposFiltradosX11, EnterAndEscInTheOpenListOfTypesAreTheLists) {
    arrancar(QStringLiteral("Semanal"));
    if (HasFatalFailure()) return;
    const QString antesSemana = semanaEntera();
    const QList<QRect> antes = programa->desplegables();
    const auto caja = abrir(antes);
    ASSERT_TRUE(caja.has_value()) << "the window did not open";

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
    EXPECT_TRUE(cerradaConEsc(antes)) << "Esc did not close the window";
    EXPECT_EQ(semanaEntera(), antesSemana);
}

} // namespace
