// The holidays window on a real X display: a press of the right button on a
// calendar day is a drag, the holiday menu opening where it is released over
// the same calendar and nowhere else; the company file read back.

#include "FixtureX11.h"

#include <algorithm>

namespace {

class FestivosX11 : public FixtureX11 {
protected:
    // Two dated holidays on Wednesdays of two months the window shows (it
    // opens on the half year of today), and no other.
    void SetUp() override {
        const QDate hoy = QDate::currentDate();
        const int primero = hoy.month() > 6 ? 10 : 3;
        for (int k = 0; k < 2; ++k) {
            QDate d(hoy.year(), primero + k, 10);
            while (d.dayOfWeek() != Qt::Wednesday) d = d.addDays(1);
            fechas << DiaNumero::deFecha(d);
        }
    }
    int festivos(int fecha) {
        Statement s = programa->empresa().prepare("SELECT count(*) FROM Festivos WHERE Fecha = ?");
        s.bindAll(fecha);
        return s.step() ? s.getInt(0) : -1;
    }
    int todos() {
        Statement s = programa->empresa().prepare("SELECT count(*) FROM Festivos");
        return s.step() ? s.getInt(0) : -1;
    }
    // A drag with the right button from one point to another.
    void arrastrarDerecho(const QPoint& desde, const QPoint& hasta) {
        programa->moverA(desde);
        programa->asentar(200);
        programa->pulsar(3);
        programa->asentar(300);
        programa->moverA((desde + hasta) / 2 + QPoint(2, 2));
        programa->moverA(hasta);
        programa->asentar(200);
        programa->soltar(3);
        programa->asentar(600);
    }
    QList<int> fechas;
};

TEST_F(FestivosX11, ARightDragOpensTheHolidayMenuOnlyOverTheCalendarItStarted) {
    arrancar(QStringLiteral("Semanal"), [this](Database& db) {
        db.exec("DELETE FROM Festivos");
        for (int f : fechas) db.prepare("INSERT INTO Festivos (Fecha) VALUES (?)").bindAll(f).exec();
    });
    if (HasFatalFailure()) return;
    programa->asentar();
    const QImage antes = programa->captura();
    programa->tecla(QStringLiteral("alt+h")); // Herramientas › Festivos
    programa->asentar();
    programa->tecla(QStringLiteral("f"));
    ASSERT_TRUE(esperarCambioGrande(antes, 60000)) << "the holidays window did not open";
    programa->asentar(2000);
    // The two holidays: their cells in pure red, one in each calendar.
    QList<QRect> rojos;
    ASSERT_TRUE(X11::esperar([&] {
        rojos = programa->areas(qRgb(255, 0, 0));
        return rojos.size() == 2;
    }, 10000)) << "red cells: " << rojos.size() << " " << programa->guardarCaptura(QStringLiteral("festivos")).toStdString();
    const QPoint uno = rojos[0].center(), dos = rojos[1].center();

    // The day chosen first with a click, so that its label and buttons show.
    programa->clic(uno);
    programa->asentar(1000);
    // Released over the other calendar: no menu comes up.
    const QImage quieto = programa->captura();
    arrastrarDerecho(uno, dos);
    programa->asentar(800);
    const int cambio = pixelesDistintos(quieto, programa->captura());
    if (cambio > 1500) programa->guardarCaptura(QStringLiteral("menu-sobre-otro"));
    EXPECT_LT(cambio, 1500) << "something came up over the other calendar";
    EXPECT_EQ(todos(), 2);

    // Released over the same calendar: the menu, whose last entry deletes
    // the pressed day.
    arrastrarDerecho(uno, uno + QPoint(4, 3));
    const bool menu = X11::esperar([&] { return pixelesDistintos(quieto, programa->captura()) > 1500; }, 8000);
    if (!menu) programa->guardarCaptura(QStringLiteral("sin-menu"));
    ASSERT_TRUE(menu) << "the holiday menu did not come up";
    programa->teclas({QStringLiteral("Up"), QStringLiteral("Return")}); // "Eliminar festivo"
    const bool borrado = X11::esperar([&] { return todos() == 1; }, 8000);
    if (!borrado) programa->guardarCaptura(QStringLiteral("sin-borrar"));
    EXPECT_TRUE(borrado);
    // Which one went: the calendar's pressed day, the other stays.
    EXPECT_EQ(festivos(fechas[0]) + festivos(fechas[1]), 1);
}

// A dated holiday dragged with the left button over another calendar and on
// to the window's background: released there, it leaves the company file.
TEST_F(FestivosX11, ALeftDragDroppedOnTheBackgroundDeletesTheHoliday) {
    arrancar(QStringLiteral("Semanal"), [this](Database& db) {
        db.exec("DELETE FROM Festivos");
        for (int f : fechas) db.prepare("INSERT INTO Festivos (Fecha) VALUES (?)").bindAll(f).exec();
    });
    if (HasFatalFailure()) return;
    programa->asentar();
    const QImage antes = programa->captura();
    programa->tecla(QStringLiteral("alt+h")); // Herramientas › Festivos
    programa->asentar();
    programa->tecla(QStringLiteral("f"));
    ASSERT_TRUE(esperarCambioGrande(antes, 60000)) << "the holidays window did not open";
    programa->asentar(2000);
    QList<QRect> rojos;
    ASSERT_TRUE(X11::esperar([&] {
        rojos = programa->areas(qRgb(255, 0, 0));
        return rojos.size() == 2;
    }, 10000)) << programa->guardarCaptura(QStringLiteral("festivos-izq")).toStdString();
    const QPoint uno = rojos[0].center();
    // The titles of the two calendars in the column of that day: just under
    // the lower calendar lies the window's background.
    QList<int> cabeceras;
    for (const QRect& r : programa->areas(qRgb(34, 14, 158)))
        if (r.left() <= uno.x() && r.right() >= uno.x()) cabeceras << r.top();
    std::sort(cabeceras.begin(), cabeceras.end());
    ASSERT_EQ(cabeceras.size(), 2) << programa->guardarCaptura(QStringLiteral("festivos-cabeceras")).toStdString();
    const QPoint fondo(uno.x(), cabeceras[1] + (cabeceras[1] - cabeceras[0]) + 12);

    programa->clic(uno);
    programa->asentar(800);
    programa->moverA(uno);
    programa->asentar(200);
    programa->pulsar(1);
    programa->asentar(300);
    programa->moverA(uno + QPoint(6, -6));
    programa->moverA((uno + fondo) / 2);
    programa->asentar(200);
    programa->moverA(fondo);
    programa->asentar(300);
    programa->soltar(1);
    programa->asentar(600);
    const bool borrado = X11::esperar([&] { return todos() == 1; }, 8000);
    if (!borrado) programa->guardarCaptura(QStringLiteral("arrastre-sin-borrar"));
    EXPECT_TRUE(borrado);
    EXPECT_EQ(festivos(fechas[0]) + festivos(fechas[1]), 1);
}

} // namespace
