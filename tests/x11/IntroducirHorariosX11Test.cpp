// The shift entry on a real X display with a window manager: opened from the
// monthly grid with a double click, used as the planner uses it, the company
// file read back.

#include "FixtureX11.h"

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

} // namespace
