// The employee card on a real X display with a window manager: opened with
// Ctrl+E over the grids, typed in as the planner types, the company file
// read back.

#include "CargaCpu.h"
#include "FixtureX11.h"

#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QThread>

namespace {

class FichaEmpleadosX11 : public FixtureX11 {
protected:
    // Starts the program with the monthly grid, which opens maximised when
    // the planner left it so.
    void arrancarHorarios(bool maximizada, const QString& estilo = {}) {
        ASSERT_TRUE(pantalla.lista()) << pantalla.error().toStdString();
        X11::Programa::Ajustes a;
        a.estilo = estilo;
        a.vistaInicio = QStringLiteral("Horarios");
        a.primerDia = QStringLiteral("2026-12-14");
        programa.reset();
        programa = std::make_unique<X11::Programa>(pantalla, a);
        if (maximizada) {
            QSettings s(QFileInfo(programa->rutaEmpresa()).absolutePath() +
                            QStringLiteral("/home/.config/Kavrelo/Kavrelo.ini"),
                        QSettings::IniFormat);
            s.setValue(QStringLiteral("Horarios/WState"), 2);
            s.sync();
        }
        ASSERT_TRUE(programa->arrancar()) << programa->error().toStdString();
    }
    // Ctrl+E: the card is up once its Nombre box shows.
    std::optional<QRect> abrirFicha() {
        programa->tecla(QStringLiteral("ctrl+e"));
        QList<QRect> nombre;
        X11::esperar([&] {
            nombre = programa->areas(X11::kColorNombreFicha);
            return !nombre.isEmpty();
        });
        if (nombre.isEmpty()) return std::nullopt;
        programa->asentar();
        return programa->areas(X11::kColorNombreFicha).value(0);
    }
    // The keys that type a plain text.
    static QStringList letras(const char* texto) {
        QStringList r;
        for (const char* c = texto; *c; ++c) r << (*c == ' ' ? QStringLiteral("space") : QString(QLatin1Char(*c)));
        return r;
    }
    int empleados() {
        Statement s = programa->empresa().prepare("SELECT count(*) FROM Empleados");
        return s.step() ? s.getInt(0) : -1;
    }
    struct Nombres {
        QString nombre, apellidos, apodo;
    };
    std::optional<Nombres> ultimoEmpleado() {
        Statement s = programa->empresa().prepare(
            "SELECT Nombre, Apellidos, Apodo FROM Empleados ORDER BY IdEmpleado DESC LIMIT 1");
        if (!s.step()) return std::nullopt;
        return Nombres{s.isNull(0) ? QString() : s.getText(0), s.isNull(1) ? QString() : s.getText(1),
                       s.isNull(2) ? QString() : s.getText(2)};
    }
};

// Over the monthly grid maximised, the card opens at its own size with its
// frame: the grid stays maximised behind it (its current cell, far to the
// right, still shows), and once the card is closed the screen is as before.
TEST_F(FichaEmpleadosX11, TheCardOpensAtItsOwnSizeOverAMaximisedView) {
    arrancarHorarios(true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    programa->tecla(QStringLiteral("End")); // the last day shown, at the right edge
    programa->asentar();
    const QList<QRect> celda = programa->selecciones();
    ASSERT_EQ(celda.size(), 1);
    const int total = empleados();
    const QImage antes = programa->captura();

    const auto nombre = abrirFicha();
    if (!nombre) programa->guardarCaptura(QStringLiteral("ficha-sin-abrir"));
    ASSERT_TRUE(nombre.has_value()) << "the card did not open";
    const bool visible = programa->selecciones() == celda;
    if (!visible) programa->guardarCaptura(QStringLiteral("ficha-maximizada"));
    EXPECT_TRUE(visible) << "the card covers the whole window area";

    programa->tecla(QStringLiteral("Escape"));
    const bool cerrada = X11::esperar([&] { return programa->areas(X11::kColorNombreFicha).isEmpty(); }, 8000);
    ASSERT_TRUE(cerrada) << "Esc did not close the card";
    programa->asentar();
    EXPECT_EQ(programa->selecciones(), celda) << "the monthly grid was not left as it was";
    EXPECT_EQ(empleados(), total);
}

// "Nuevo" pressed with its key (Alt+O) and the names typed at once, with
// every core kept busy: Apodo, then Apellidos and Nombre reached with
// Shift+Tab, Aceptar. The file holds the new employee with what was typed in
// each box, and the employee shown before is untouched.
TEST_F(FichaEmpleadosX11, NamesTypedRightAfterNuevoLandInTheirBoxes) {
    arrancarHorarios(false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(abrirFicha().has_value()) << "the card did not open";
    const int total = empleados();
    auto datosAlex = [&] {
        Statement s = programa->empresa().prepare(
            "SELECT Nombre, Apellidos, Apodo, Dpto, TipoContrato FROM Empleados WHERE Apodo = ?");
        s.bindAll(QStringLiteral("Álex"));
        QStringList r;
        if (s.step())
            for (int i = 0; i < 5; ++i) r << (s.isNull(i) ? QString() : s.getText(i));
        return r;
    };
    const QStringList alex = datosAlex();
    ASSERT_FALSE(alex.isEmpty());
    {
        CargaCpu carga(2);
        // One stream of keys, 40 ms apart, as a quick typist gives them.
        programa->teclas(QStringList{QStringLiteral("alt+o")} + letras("Bego") + QStringList{QStringLiteral("shift+Tab")} +
                         letras("Ibanez Gil") + QStringList{QStringLiteral("shift+Tab")} + letras("Begona") +
                         QStringList{QStringLiteral("alt+c")});
        X11::esperar([&] { return programa->areas(X11::kColorNombreFicha).isEmpty(); }, 20000);
    }
    const bool escrito = X11::esperar([&] { return empleados() == total + 1; }, 8000);
    if (!escrito) programa->guardarCaptura(QStringLiteral("ficha-nuevo"));
    ASSERT_TRUE(escrito) << "no new employee was written";
    const auto e = ultimoEmpleado();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->nombre, QStringLiteral("Begona"));
    EXPECT_EQ(e->apellidos, QStringLiteral("Ibanez Gil"));
    EXPECT_EQ(e->apodo, QStringLiteral("Bego"));
    EXPECT_EQ(datosAlex(), alex) << "the employee shown before Nuevo was changed";
}

// "Nuevo" held down with its key (Alt+O) until the keyboard repeats it acts
// once: no second "Nuevo" leaves the new card's empty Apodo with a message,
// and the nickname typed next gives exactly one new employee.
TEST_F(FichaEmpleadosX11, NuevoHeldDownActsOnce) {
    arrancarHorarios(false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(abrirFicha().has_value()) << "the card did not open";
    const int total = empleados();
    // Held past the keyboard's repeat delay (660 ms on the test's display).
    pantalla.xdotool({QStringLiteral("keydown"), QStringLiteral("alt"), QStringLiteral("keydown"), QStringLiteral("o")});
    QThread::msleep(1500);
    pantalla.xdotool({QStringLiteral("keyup"), QStringLiteral("o"), QStringLiteral("keyup"), QStringLiteral("alt")});
    const auto otra = programa->esperarOtraActiva(1500);
    if (otra) programa->guardarCaptura(QStringLiteral("ficha-nuevo-sostenido"));
    ASSERT_FALSE(otra.has_value()) << "a held Nuevo raised: " << otra->toStdString();
    programa->escribir(QStringLiteral("Tecla"));
    programa->tecla(QStringLiteral("alt+c"));
    X11::esperar([&] { return programa->areas(X11::kColorNombreFicha).isEmpty(); }, 20000);
    ASSERT_TRUE(X11::esperar([&] { return empleados() >= total + 1; }, 8000)) << "no new employee was written";
    EXPECT_EQ(empleados(), total + 1);
    const auto e = ultimoEmpleado();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->apodo, QStringLiteral("Tecla"));
}

// "Ordenar" pressed twice with the mouse while the Nombre box has the focus
// sorts by Nombre ascending, then descending: "Primero" then shows the
// employee with the last name in order. A "Z" typed at the end of that Nombre
// and Aceptar: the file holds it on that employee.
TEST_F(FichaEmpleadosX11, OrdenarPressedAgainSortsTheOtherWay) {
    arrancarHorarios(false);
    if (HasFatalFailure()) return;
    const auto nombre = abrirFicha();
    ASSERT_TRUE(nombre.has_value()) << "the card did not open";
    auto primeroPor = [&](const char* sentido) {
        Statement s = programa->empresa().prepare(
            QStringLiteral("SELECT IdEmpleado FROM Empleados ORDER BY Nombre COLLATE ES %1 LIMIT 1")
                .arg(QLatin1String(sentido)));
        return s.step() ? s.getInt(0) : -1;
    };
    auto nombres = [&] {
        QMap<int, QString> r;
        Statement s = programa->empresa().prepare("SELECT IdEmpleado, Nombre FROM Empleados");
        while (s.step()) r.insert(s.getInt(0), s.isNull(1) ? QString() : s.getText(1));
        return r;
    };
    const int ultimo = primeroPor("DESC");
    ASSERT_NE(ultimo, primeroPor("ASC"));
    const QMap<int, QString> antes = nombres();

    programa->clic(nombre->center());
    programa->asentar();
    const QRect ordenar = programa->areas(X11::kColorOrdenarFicha).value(0);
    if (ordenar.isEmpty()) programa->guardarCaptura(QStringLiteral("ficha-ordenar"));
    ASSERT_FALSE(ordenar.isEmpty()) << "no Ordenar button on the screen";
    programa->clic(ordenar.center());
    programa->asentar();
    programa->clic(ordenar.center());
    programa->asentar();
    // "Primero" shows in its colour while it is enabled: the card shown is
    // not the first in the new order.
    const QRect primero = programa->areas(X11::kColorPrimeroFicha).value(0);
    if (primero.isEmpty()) programa->guardarCaptura(QStringLiteral("ficha-primero"));
    ASSERT_FALSE(primero.isEmpty()) << "Primero is not enabled: the card shown is still the first";
    programa->clic(primero.center());
    programa->asentar();

    programa->clic(programa->areas(X11::kColorNombreFicha).value(0).center());
    programa->asentar();
    programa->tecla(QStringLiteral("End"));
    programa->escribir(QStringLiteral("Z"));
    programa->tecla(QStringLiteral("alt+c"));
    ASSERT_TRUE(X11::esperar([&] { return programa->areas(X11::kColorNombreFicha).isEmpty(); }, 20000))
        << "Aceptar did not close the card";
    int marcado = -1;
    X11::esperar([&] {
        const QMap<int, QString> ahora = nombres();
        for (auto it = ahora.begin(); it != ahora.end(); ++it)
            if (it.value() == antes.value(it.key()) + QLatin1Char('Z')) marcado = it.key();
        return marcado > 0;
    }, 8000);
    EXPECT_EQ(marcado, ultimo) << "the second press did not sort the other way";
}

// "Ordenar" on Apodo sorts ascending. A click on the CURSOS grid and back on
// Apodo starts again ascending: "Ordenar" then keeps that order and "Primero"
// shows the first Apodo. A "Z" typed at the end of its Nombre and Aceptar: the
// file holds it on that employee.
TEST_F(FichaEmpleadosX11, OrdenarStartsAgainAscendingAfterTheFocusLeftTheBox) {
    arrancarHorarios(false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(abrirFicha().has_value()) << "the card did not open";
    auto primeroPorApodo = [&](const char* sentido) {
        Statement s = programa->empresa().prepare(
            QStringLiteral("SELECT IdEmpleado FROM Empleados ORDER BY Apodo COLLATE ES %1 LIMIT 1")
                .arg(QLatin1String(sentido)));
        return s.step() ? s.getInt(0) : -1;
    };
    auto nombres = [&] {
        QMap<int, QString> r;
        Statement s = programa->empresa().prepare("SELECT IdEmpleado, Nombre FROM Empleados");
        while (s.step()) r.insert(s.getInt(0), s.isNull(1) ? QString() : s.getText(1));
        return r;
    };
    const int primero = primeroPorApodo("ASC");
    ASSERT_NE(primero, primeroPorApodo("DESC"));
    const QMap<int, QString> antes = nombres();
    auto clicEn = [&](QRgb color, const char* que) {
        const QRect r = programa->areas(color).value(0);
        if (r.isEmpty()) programa->guardarCaptura(QStringLiteral("ficha-") + QLatin1String(que));
        EXPECT_FALSE(r.isEmpty()) << "no " << que << " on the screen";
        if (r.isEmpty()) return false;
        programa->clic(r.center());
        programa->asentar();
        return true;
    };

    ASSERT_TRUE(clicEn(X11::kColorApodoFicha, "Apodo"));
    ASSERT_TRUE(clicEn(X11::kColorOrdenarFicha, "Ordenar"));
    ASSERT_TRUE(clicEn(X11::kColorCursosFicha, "CURSOS"));
    ASSERT_TRUE(clicEn(X11::kColorApodoFicha, "Apodo"));
    ASSERT_TRUE(clicEn(X11::kColorOrdenarFicha, "Ordenar"));
    ASSERT_TRUE(clicEn(X11::kColorPrimeroFicha, "Primero"));

    ASSERT_TRUE(clicEn(X11::kColorNombreFicha, "Nombre"));
    programa->tecla(QStringLiteral("End"));
    programa->escribir(QStringLiteral("Z"));
    programa->tecla(QStringLiteral("alt+c"));
    ASSERT_TRUE(X11::esperar([&] { return programa->areas(X11::kColorNombreFicha).isEmpty(); }, 20000))
        << "Aceptar did not close the card";
    int marcado = -1;
    X11::esperar([&] {
        const QMap<int, QString> ahora = nombres();
        for (auto it = ahora.begin(); it != ahora.end(); ++it)
            if (it.value() == antes.value(it.key()) + QLatin1Char('Z')) marcado = it.key();
        return marcado > 0;
    }, 8000);
    EXPECT_EQ(marcado, primero) << "back on Apodo, Ordenar did not sort ascending";
}

} // namespace

namespace {

// A double click on a row of the employee list opens that employee's card in
// front, with the keyboard, and opens no cell editor in the list: Esc then
// closes the card, the list's current cell shows again, and the company file
// is as it was.
TEST_F(FichaEmpleadosX11, ADoubleClickOnTheListOpensTheCardInFront) {
    arrancarHorarios(false);
    if (HasFatalFailure()) return;
    const auto volcado = [&] {
        Statement s = programa->empresa().prepare(
            "SELECT group_concat(IdEmpleado || ':' || ifnull(Apodo, '') || ':' || ifnull(Dpto, ''), ' ') "
            "FROM (SELECT * FROM Empleados ORDER BY IdEmpleado)");
        return s.step() && !s.isNull(0) ? s.getText(0) : QString();
    };
    const QString antes = volcado();
    // The list's current cell: the style's selection colour, shaded a little
    // by the list's own style (255, 18, 255), right of the monthly grid's.
    const auto celdaLista = [&]() -> std::optional<QRect> {
        const QImage img = programa->captura();
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qRed(c) == 255 && qGreen(c) > 0 && qGreen(c) < 40 && qBlue(c) == 255) r |= QRect(x, y, 1, 1);
            }
        if (r.width() < 5 || r.height() < 5) return std::nullopt;
        return r;
    };
    // The list opens on the first nickname, in its fixed column; Right moves
    // to Nombre, drawn in the selection colour.
    programa->teclas({QStringLiteral("alt+p"), QStringLiteral("l")});
    programa->asentar();
    programa->tecla(QStringLiteral("Right"));
    std::optional<QRect> celda;
    X11::esperar([&] { return (celda = celdaLista()).has_value(); }, 8000);
    if (!celda) programa->guardarCaptura(QStringLiteral("sin-lista"));
    ASSERT_TRUE(celda.has_value()) << "the employee list did not open";
    programa->asentar();
    // The second row's name.
    const QPoint fila2 = celda->center() + QPoint(0, celda->height() + 2);
    programa->dobleClic(fila2);
    QList<QRect> nombre;
    const bool abierta = X11::esperar([&] {
        nombre = programa->areas(X11::kColorNombreFicha);
        return !nombre.isEmpty();
    });
    if (!abierta) programa->guardarCaptura(QStringLiteral("lista-sin-ficha"));
    ASSERT_TRUE(abierta) << "the double click did not open the card";
    programa->asentar(800);
    const bool delante = !programa->areas(X11::kColorNombreFicha).isEmpty();
    if (!delante) programa->guardarCaptura(QStringLiteral("ficha-detras"));
    EXPECT_TRUE(delante) << "the card went behind the list";
    programa->tecla(QStringLiteral("Escape"));
    const bool cerrada = X11::esperar([&] { return programa->areas(X11::kColorNombreFicha).isEmpty(); }, 8000);
    if (!cerrada) programa->guardarCaptura(QStringLiteral("ficha-sin-cerrar"));
    EXPECT_TRUE(cerrada) << "Esc did not reach the card";
    programa->asentar();
    const auto ahora = celdaLista();
    const bool celdaVista = ahora && ahora->contains(fila2) && ahora->size() == celda->size();
    if (!celdaVista) programa->guardarCaptura(QStringLiteral("lista-con-editor"));
    EXPECT_TRUE(celdaVista) << "the clicked cell is not the list's current one, or an editor covers it";
    programa->tecla(QStringLiteral("Escape")); // the list closes too
    X11::esperar([&] { return !celdaLista().has_value(); }, 8000);
    EXPECT_EQ(volcado(), antes);
}

// An impossible birth date typed in "Nacido" and left with a click on
// "Calle": the message, the box emptied, and the focus moves on to "Calle",
// where the next keys land. Aceptar writes the street and no birth date.
TEST_F(FichaEmpleadosX11, AWrongDateIsToldAndTheFocusMovesOn) {
    const QRgb nacidoColor = qRgb(32, 128, 255), calleColor = qRgb(32, 255, 128);
    arrancarHorarios(false, QStringLiteral("#frmDetallesEmpleados CajaFecha#Nacido QLineEdit { background-color: %1; }\n"
                                           "#frmDetallesEmpleados QLineEdit#Calle { background-color: %2; }")
                                .arg(QColor(nacidoColor).name(), QColor(calleColor).name()));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(abrirFicha().has_value()) << "the card did not open";
    const QList<QRect> nacido = programa->areas(nacidoColor), calle = programa->areas(calleColor);
    ASSERT_EQ(nacido.size(), 1);
    ASSERT_EQ(calle.size(), 1);
    programa->clic(nacido[0].center());
    programa->teclas(QStringList{QStringLiteral("ctrl+a")} + letras("31/02/1970"));
    programa->asentar();
    programa->clic(calle[0].center());
    const auto mensaje = programa->esperarOtraActiva(8000);
    ASSERT_TRUE(mensaje.has_value()) << "no message about the date";
    programa->tecla(QStringLiteral("Return"));
    ASSERT_TRUE(programa->esperarPrincipalActiva(8000));
    programa->asentar();
    programa->teclas(QStringList{QStringLiteral("ctrl+a")} + letras("Mayor 7") + QStringList{QStringLiteral("alt+c")});
    const bool cerrada = X11::esperar([&] { return programa->areas(X11::kColorNombreFicha).isEmpty(); }, 8000);
    if (!cerrada) programa->guardarCaptura(QStringLiteral("fecha-mal"));
    ASSERT_TRUE(cerrada) << "Aceptar did not close the card";
    Statement s = programa->empresa().prepare("SELECT Calle, FechaNac FROM Empleados WHERE Apodo = ?");
    s.bindAll(QStringLiteral("Álex"));
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.isNull(0) ? QString() : s.getText(0), QStringLiteral("Mayor 7"));
    EXPECT_TRUE(s.isNull(1));
}

} // namespace
