// The shift entry on a real X display with a window manager: opened from the
// monthly grid with a double click, used as the planner uses it, the company
// file read back.

#include "FixtureX11.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

class IntroducirHorariosX11 : public FixtureX11 {
protected:
    // The departments stored for Álex's shift of 14-dic, by range start (minutes).
    QMap<int, QString> departamentos() {
        Statement s = programa->empresa().prepare(
            "SELECT Tramos.Desde, DtosTrabajados.Departamento FROM DtosTrabajados"
            " JOIN Tramos USING (IdTramo) JOIN Turnos USING (IdTurno) JOIN Empleados USING (IdEmpleado)"
            " WHERE Empleados.Apodo = ? AND Turnos.Dia = ?");
        s.bindAll(QStringLiteral("Álex"), DiaNumero::deFecha(fecha(12, 14)));
        QMap<int, QString> r;
        while (s.step()) r.insert(s.getInt(0), s.getText(1));
        return r;
    }
};

// A stored range without a department stays without one: Álex's 14-dic has
// 07-15 and 20-03 in his department and 15-20 in none. The day opened, the
// first range's department changed and Aceptar pressed, the file holds the
// new department for 07:00, his own for 20:00 and still none for 15:00.
TEST_F(IntroducirHorariosX11, ALoadedRangeWithoutDepartmentStaysWithoutOne) {
    QString propio;
    arrancar(QStringLiteral("Horarios"), [&](Database& db) {
        Statement e = db.prepare("SELECT IdEmpleado, Dpto FROM Empleados WHERE Apodo = ?");
        e.bindAll(QStringLiteral("Álex"));
        ASSERT_TRUE(e.step());
        const int id = e.getInt(0);
        propio = e.getText(1);
        ASSERT_FALSE(propio.isEmpty());
        db.prepare("INSERT INTO TiposDia (TipoDia, Nombre, Color) VALUES ('T3', 'Tres tramos', 0)").exec();
        const int tipo = int(db.lastInsertId());
        QMap<int, int> tramos; // start -> IdTramo
        for (const auto& [desde, hasta] : {std::pair{420, 900}, std::pair{900, 1200}, std::pair{1200, 180}}) {
            db.prepare("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (?, ?, ?)").bindAll(tipo, desde, hasta).exec();
            tramos.insert(desde, int(db.lastInsertId()));
        }
        ponerTurno(db, QStringLiteral("Álex"), fecha(12, 14), QStringLiteral("T3"));
        Statement t = db.prepare("SELECT IdTurno FROM Turnos WHERE IdEmpleado = ? AND Dia = ?");
        t.bindAll(id, DiaNumero::deFecha(fecha(12, 14)));
        ASSERT_TRUE(t.step());
        const int turno = t.getInt(0);
        for (int desde : {420, 1200})
            db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)")
                .bindAll(turno, tramos.value(desde), propio)
                .exec();
    });
    if (HasFatalFailure()) return;
    ASSERT_EQ(departamentos(), (QMap<int, QString>{{420, propio}, {1200, propio}}));
    const QString otro = propio == QStringLiteral("Cocina") ? QStringLiteral("Sala") : QStringLiteral("Cocina");

    // The current cell is Álex's 14-dic: a double click opens its shift entry.
    const auto celda = programa->esperarSeleccionNueva({});
    ASSERT_TRUE(celda.has_value());
    programa->dobleClic(celda->center());
    const auto titulo = programa->esperarOtraActiva();
    ASSERT_TRUE(titulo.has_value()) << "no shift entry came up";
    ASSERT_TRUE(titulo->endsWith(QStringLiteral(": Álex"))) << titulo->toStdString();
    QList<QRect> cajas;
    const bool tres = X11::esperar([&] {
        cajas = programa->areas(X11::kColorDptoTurno);
        return cajas.size() == 3;
    }, 8000);
    if (!tres) programa->guardarCaptura(QStringLiteral("entrada-departamentos"));
    ASSERT_TRUE(tres) << "department boxes seen: " << cajas.size();
    std::sort(cajas.begin(), cajas.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });

    // The first range's department, typed over.
    programa->clic(QPoint(cajas.front().left() + 20, cajas.front().center().y()));
    programa->asentar();
    programa->tecla(QStringLiteral("ctrl+a"));
    programa->escribir(otro);
    programa->asentar();
    programa->tecla(QStringLiteral("Return")); // Aceptar
    const bool cerrada = programa->esperarPrincipalActiva();
    if (!cerrada) programa->guardarCaptura(QStringLiteral("entrada-abierta"));
    ASSERT_TRUE(cerrada) << programa->tituloActiva().toStdString();
    const QMap<int, QString> esperados{{420, otro}, {1200, propio}};
    const bool escrito = X11::esperar([&] { return departamentos().value(420) == otro; }, 8000);
    EXPECT_TRUE(escrito) << "the changed department was not written";
    EXPECT_EQ(departamentos(), esperados) << "15:00 got a department nobody chose";
    EXPECT_EQ(programa->turno(QStringLiteral("Álex"), fecha(12, 14)), QStringLiteral("T3"));
}

// A save refused for more than 24 hours closes the shift entry once the box
// is answered: Álex's 14-dic holds 00:00-20:00 and 20:00-03:00 (27 hours). The
// first department changed, Enter: the box, Enter again, and the main window
// is active with the file as it was.
TEST_F(IntroducirHorariosX11, ARefusedSaveClosesTheWindowOnceTold) {
    arrancar(QStringLiteral("Horarios"), [&](Database& db) {
        db.prepare("INSERT INTO TiposDia (TipoDia, Nombre, Color) VALUES ('LL', 'Largo', 0)").exec();
        const int tipo = int(db.lastInsertId());
        for (const auto& [desde, hasta] : {std::pair{0, 1200}, std::pair{1200, 180}})
            db.prepare("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (?, ?, ?)").bindAll(tipo, desde, hasta).exec();
        ponerTurno(db, QStringLiteral("Álex"), fecha(12, 14), QStringLiteral("LL"));
    });
    if (HasFatalFailure()) return;
    const auto celda = programa->esperarSeleccionNueva({});
    ASSERT_TRUE(celda.has_value());
    programa->dobleClic(celda->center());
    const auto titulo = programa->esperarOtraActiva();
    ASSERT_TRUE(titulo.has_value()) << "no shift entry came up";
    const QString entrada = programa->ventanaActiva();
    QList<QRect> cajas;
    const bool dos = X11::esperar([&] {
        cajas = programa->areas(X11::kColorDptoTurno);
        return cajas.size() == 2;
    }, 8000);
    if (!dos) programa->guardarCaptura(QStringLiteral("entrada-larga"));
    ASSERT_TRUE(dos) << "department boxes seen: " << cajas.size();
    std::sort(cajas.begin(), cajas.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    programa->clic(QPoint(cajas.front().left() + 20, cajas.front().center().y()));
    programa->asentar();
    programa->tecla(QStringLiteral("ctrl+a"));
    programa->escribir(QStringLiteral("Almacén"));
    programa->asentar();
    programa->tecla(QStringLiteral("Return")); // Aceptar: refused, told in a box
    ASSERT_TRUE(X11::esperar([&] {
        const QString v = programa->ventanaActiva();
        return !v.isEmpty() && v != entrada && v != programa->principal();
    }, 8000)) << "no message box";
    programa->tecla(QStringLiteral("Return"));
    const bool cerrada = programa->esperarPrincipalActiva();
    if (!cerrada) programa->guardarCaptura(QStringLiteral("entrada-rechazada-abierta"));
    ASSERT_TRUE(cerrada) << programa->tituloActiva().toStdString();
    EXPECT_EQ(programa->turno(QStringLiteral("Álex"), fecha(12, 14)), QStringLiteral("LL"));
    EXPECT_TRUE(departamentos().isEmpty());
}

// The window at its design places: a client area of 5865 x 2850 twips
// (391 x 190 pixels) with Álex's one-range shift of 14-dic as one row, 22
// pixels more; a range drawn on the bar from 16:00 to 19:00 shows the time
// under the pointer in the yellow box, 190 minutes left of it that late in
// the day (60 right of it before 12:50), and adds a row
// that makes the window 22 pixels taller again. Cancelar then leaves the file
// as it was.
TEST_F(IntroducirHorariosX11, TheWindowStandsAtItsDesignPlaces) {
    arrancar(QStringLiteral("Horarios"), [&](Database& db) {
        db.prepare("INSERT INTO TiposDia (TipoDia, Nombre, Color) VALUES ('UN', 'Uno', 0)").exec();
        const int tipo = int(db.lastInsertId());
        db.prepare("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (?, 420, 900)").bindAll(tipo).exec();
        ponerTurno(db, QStringLiteral("Álex"), fecha(12, 14), QStringLiteral("UN"));
    });
    if (HasFatalFailure()) return;
    const auto celda = programa->esperarSeleccionNueva({});
    ASSERT_TRUE(celda.has_value());
    programa->dobleClic(celda->center());
    ASSERT_TRUE(programa->esperarOtraActiva().has_value()) << "no shift entry came up";
    const QString entrada = programa->ventanaActiva();
    // The window's inside, on the screen.
    const auto cliente = [&] {
        const QString info = QString::fromUtf8(
            pantalla.ejecutar(QStringLiteral("xwininfo"), {QStringLiteral("-id"), entrada}));
        const auto valor = [&](const char* campo) {
            const QRegularExpression re(QLatin1String(campo) + QStringLiteral(":\\s+(-?\\d+)"));
            return re.match(info).captured(1).toInt();
        };
        return QRect(valor("Absolute upper-left X"), valor("Absolute upper-left Y"), valor("Width"), valor("Height"));
    };
    QRect dentro;
    EXPECT_TRUE(X11::esperar([&] {
        dentro = cliente();
        return dentro.size() == QSize(391, 212);
    }, 8000)) << dentro.width() << "x" << dentro.height();

    // The bar: units 30 to 1470 across (a minute a unit, 3.917836 twips
    // each), 125 to 145 down (10.95 twips each).
    const auto enBarra = [&](int minuto) {
        return dentro.topLeft() + QPoint(int((30 + minuto) * 3.917836 / 15), int(135 * 10.95 / 15));
    };
    programa->moverA(enBarra(960));
    programa->pulsar(1);
    for (int m = 1000; m <= 1140; m += 35) programa->moverA(enBarra(m));
    // The time under the pointer: 495 x 255 twips, top 155 units, left 190
    // units left of the pointer.
    std::optional<QRect> caja;
    const bool vista = X11::esperar([&] {
        for (const QRect& r : programa->areas(qRgb(255, 255, 192)))
            if (r.width() > 20) caja = r;
        return caja.has_value();
    }, 8000);
    if (!vista) programa->guardarCaptura(QStringLiteral("entrada-sin-puntero"));
    ASSERT_TRUE(vista) << "no time under the pointer";
    EXPECT_NEAR(caja->left() - dentro.left(), (30 + 1140 - 190) * 3.917836 / 15, 3);
    EXPECT_NEAR(caja->width(), 495 / 15, 3);
    EXPECT_NEAR(caja->top() - dentro.top(), 155 * 10.95 / 15, 3);
    programa->soltar(1);
    EXPECT_TRUE(X11::esperar([&] { return cliente().height() == 234; }, 8000))
        << "the window did not grow by a row: " << cliente().height();
    programa->tecla(QStringLiteral("Escape"));
    ASSERT_TRUE(programa->esperarPrincipalActiva()) << programa->tituloActiva().toStdString();
    EXPECT_EQ(programa->turno(QStringLiteral("Álex"), fecha(12, 14)), QStringLiteral("UN"));
}

} // namespace
