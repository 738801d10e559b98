// The generation wizard on a real X display with a window manager: opened
// from the menu, its range editor drawn on with the mouse and answered with
// the keys, the company file read back.

#include "FixtureX11.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// The range editor's tool-bar commands and its "Continuar tramo", each in a
// colour of its own; and the ranges of its bars as the editor paints them.
const QRgb kColorHerramientas = qRgb(255, 255, 0);
const QRgb kColorContinuar = qRgb(0, 128, 255);
const QRgb kColorTramo = qRgb(0, 0, 0xE0);
const QRgb kColorTramoSel = qRgb(0, 0, 0xB0);

class GeneradorX11 : public FixtureX11 {
protected:
    // The program on the sample company, with the editor's commands coloured.
    void arrancarColoreado() {
        ASSERT_TRUE(pantalla.lista()) << pantalla.error().toStdString();
        X11::Programa::Ajustes a;
        a.vistaInicio = QStringLiteral("Semanal");
        a.primerDia = QStringLiteral("2026-12-14");
        programa = std::make_unique<X11::Programa>(pantalla, a);
        QFile estilo(QFileInfo(programa->rutaEmpresa()).path() + QStringLiteral("/seleccion.qss"));
        ASSERT_TRUE(estilo.open(QIODevice::Append));
        estilo.write(QStringLiteral("\n#Toolbar1 QToolButton { background-color: %1; }\n"
                                    "QPushButton#cmdSig { background: %2; border: 1px solid black; }\n")
                         .arg(QColor(kColorHerramientas).name(), QColor(kColorContinuar).name())
                         .toUtf8());
        estilo.close();
        ASSERT_TRUE(programa->arrancar()) << programa->error().toStdString();
    }
    bool esperarActiva(const QString& titulo, int ms = 20000) {
        const bool si = X11::esperar([&] { return programa->tituloActiva() == titulo; }, ms);
        if (si) programa->asentar();
        return si;
    }
    // The areas of the bars' ranges, whether marked or not.
    QList<QRect> tramos() const { return programa->areas(kColorTramo) + programa->areas(kColorTramoSel); }
    int tiposDeTurno() {
        Statement s = programa->empresa().prepare("SELECT count(*) FROM TiposDia");
        return s.step() ? s.getInt(0) : -1;
    }
};

// "Nuevo", "Nuevo tramo", 00:00 to 24:00 typed, "Continuar tramo", 00:00 to
// 03:00 dragged on the next day's bar: 27 hours. Enter does not save them
// as 3 hours: the over-24-hours message comes up over the editor, and after
// it the editor is there again with the range continued on the next day.
TEST_F(GeneradorX11, MoreThanADayIsRefusedAndTheEditorKeepsItsRanges) {
    ASSERT_NO_FATAL_FAILURE(arrancarColoreado());
    const int tipos = tiposDeTurno();
    const QString asistente = QStringLiteral("Kavrelo. Generación automática de cuadrantes");
    const QString editor = QStringLiteral("Introducir Tipo de Turno");
    programa->tecla(QStringLiteral("alt+h"));
    programa->asentar();
    programa->tecla(QStringLiteral("g"));
    ASSERT_TRUE(esperarActiva(asistente)) << programa->tituloActiva().toStdString();
    programa->tecla(QStringLiteral("ctrl+n"));
    ASSERT_TRUE(esperarActiva(editor)) << programa->tituloActiva().toStdString();

    QList<QRect> herramientas = programa->areas(kColorHerramientas);
    ASSERT_FALSE(herramientas.isEmpty()) << "no tool bar";
    std::sort(herramientas.begin(), herramientas.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    programa->clic(herramientas.front().center()); // "Nuevo tramo"
    programa->asentar();
    programa->escribir(QStringLiteral("0000"));
    programa->tecla(QStringLiteral("Tab"));
    programa->escribir(QStringLiteral("2400"));
    programa->tecla(QStringLiteral("Tab"));
    QList<QRect> dia;
    ASSERT_TRUE(X11::esperar([&] {
        dia = tramos();
        return !dia.isEmpty();
    }, 8000)) << "00:00-24:00 is not drawn";
    const QRect barra = dia.front();
    ASSERT_GT(barra.width(), 100);

    QList<QRect> continuar;
    const bool hayContinuar = X11::esperar([&] {
        continuar = programa->areas(kColorContinuar);
        return !continuar.isEmpty();
    }, 8000);
    if (!hayContinuar) programa->guardarCaptura(QStringLiteral("generador-sin-continuar"));
    ASSERT_TRUE(hayContinuar) << "no Continuar tramo";
    programa->clic(continuar.front().center());
    programa->asentar();
    ASSERT_TRUE(X11::esperar([&] { return tramos().isEmpty(); }, 8000)) << "the next day's bar is not shown";

    // 00:00 to 03:00 dragged on the next day's bar.
    const int y = barra.center().y();
    const int x3 = barra.left() + barra.width() * 185 / 1440;
    programa->moverA(QPoint(barra.left() + 2, y));
    programa->pulsar(1);
    for (int x = barra.left() + 10; x < x3; x += 15) programa->moverA(QPoint(x, y));
    programa->moverA(QPoint(x3, y));
    programa->soltar(1);
    QList<QRect> siguiente;
    ASSERT_TRUE(X11::esperar([&] {
        siguiente = tramos();
        return !siguiente.isEmpty();
    }, 8000)) << "nothing drawn on the next day";
    programa->asentar();
    const QRect continuado = siguiente.front();
    EXPECT_LT(continuado.width(), barra.width() / 4);

    programa->tecla(QStringLiteral("Return"));
    const bool mensaje = esperarActiva(QStringLiteral("Kavrelo"), 8000);
    if (!mensaje) programa->guardarCaptura(QStringLiteral("generador-sin-mensaje"));
    ASSERT_TRUE(mensaje) << "no message; active: " << programa->tituloActiva().toStdString();
    EXPECT_FALSE(programa->ventanas(editor).isEmpty()) << "the editor stays under its message";
    programa->tecla(QStringLiteral("Return"));
    ASSERT_TRUE(esperarActiva(editor, 8000)) << programa->tituloActiva().toStdString();
    const QList<QRect> despues = tramos();
    EXPECT_TRUE(despues.contains(continuado)) << "the next day's range is gone";

    programa->tecla(QStringLiteral("Escape"));
    ASSERT_TRUE(esperarActiva(asistente, 8000)) << programa->tituloActiva().toStdString();
    programa->tecla(QStringLiteral("alt+c"));
    ASSERT_TRUE(programa->esperarPrincipalActiva());
    EXPECT_EQ(tiposDeTurno(), tipos);
}

} // namespace
