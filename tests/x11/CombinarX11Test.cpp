// Archivo › Combinar con... on a real X display with a window manager: its
// two file dialogs, the wait window and the end window over the monthly grid.

#include "FixtureX11.h"

#include <QFile>
#include <QFileInfo>

namespace {

class CombinarX11 : public FixtureX11 {
protected:
    // Waits for a window of the program other than `antes` to have the
    // keyboard; its id.
    QString esperarOtra(const QString& antes, int ms = 20000) {
        QString v;
        X11::esperar([&] {
            v = programa->ventanaActiva();
            return !v.isEmpty() && v != antes && v != programa->principal();
        }, ms);
        return v != antes && v != programa->principal() ? v : QString();
    }
    // A path typed into the file dialog that has the keyboard, and Return.
    void ruta(const QString& r) {
        programa->tecla(QStringLiteral("ctrl+a"));
        programa->escribir(r);
        programa->tecla(QStringLiteral("Return"));
    }
};

// The other company holds the same shifts under other employees: every one
// of its employees is added with all their shifts. The merged file holds both
// companies whole, and once the end window is closed the grid the merge was
// asked from has the keyboard again.
TEST_F(CombinarX11, LaCombinacionPorElMenuAnyadeLosEmpleadosDeLaOtra) {
    arrancar(QStringLiteral("Horarios"));
    if (HasFatalFailure()) return;
    // The planner clicks the grid's current cell: the keyboard is the grid's.
    ASSERT_TRUE(clicCeldaNueva());
    const QString empresa = programa->rutaEmpresa();
    const QString carpeta = QFileInfo(empresa).path();
    const QString otra = carpeta + QStringLiteral("/Otra.kvn");
    const QString combinada = carpeta + QStringLiteral("/Combinada.kvn");
    ASSERT_TRUE(QFile::copy(empresa, otra));
    QFile::setPermissions(otra, QFile::ReadOwner | QFile::WriteOwner);
    int empleados = 0, turnos = 0;
    {
        Database d(otra);
        d.exec("UPDATE Empleados SET Apodo = 'Otro ' || Apodo");
        empleados = d.valor("SELECT count(*) FROM Empleados").toInt();
        turnos = d.valor("SELECT count(*) FROM Turnos WHERE IdTipoDia IN (SELECT IdTipoDia FROM TiposDia WHERE "
                         "IdTipoDia <= 4 OR EXISTS (SELECT 1 FROM Tramos WHERE Tramos.IdTipoDia = TiposDia.IdTipoDia))")
                     .toInt();
    }
    ASSERT_GT(turnos, 0);
    const int turnosAbierta = programa->empresa().valor("SELECT count(*) FROM Turnos").toInt();

    programa->teclas({QStringLiteral("alt+a"), QStringLiteral("b")});
    const QString abrir = esperarOtra({});
    ASSERT_FALSE(abrir.isEmpty()) << "no file dialog";
    programa->asentar();
    ruta(otra);
    const QString guardar = esperarOtra(abrir);
    if (guardar.isEmpty()) programa->guardarCaptura(QStringLiteral("sin-segundo-dialogo"));
    ASSERT_FALSE(guardar.isEmpty()) << "no dialog for the merged company";
    programa->asentar();
    ruta(combinada);
    const bool fin = X11::esperar([&] { return !programa->ventanas(QStringLiteral("Operación finalizada")).isEmpty(); },
                                  120000);
    if (!fin) programa->guardarCaptura(QStringLiteral("sin-fin"));
    ASSERT_TRUE(fin);
    // The end window closed by the window manager (no report): the grid the
    // merge was asked from has the keyboard again, and Supr empties its
    // current cell.
    ASSERT_FALSE(esperarOtra(guardar).isEmpty());
    const auto delDia = [&] {
        Statement d = programa->empresa().prepare("SELECT count(*) FROM Turnos WHERE Dia = ?");
        d.bind(1, DiaNumero::deFecha(fecha(12, 14)));
        return d.step() ? d.getInt(0) : -1;
    };
    const int antes = delDia();
    programa->tecla(QStringLiteral("alt+F4"));
    ASSERT_TRUE(programa->esperarPrincipalActiva());
    programa->asentar();
    programa->tecla(QStringLiteral("Delete"));
    const bool borrado = X11::esperar([&] { return delDia() == antes - 1; }, 8000);
    if (!borrado) programa->guardarCaptura(QStringLiteral("sin-borrar"));
    EXPECT_TRUE(borrado);
    EXPECT_EQ(programa->empresa().valor("SELECT count(*) FROM Turnos").toInt(), turnosAbierta - 1);

    Database c(combinada, Database::SoloLectura);
    EXPECT_EQ(c.valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    EXPECT_EQ(c.valor("SELECT count(*) FROM Empleados").toInt(), 2 * empleados);
    EXPECT_EQ(c.valor("SELECT count(*) FROM Turnos").toInt(), 2 * turnos);
    // Each added employee has the same shifts as the one of the open company.
    EXPECT_EQ(c.valor("SELECT count(*) FROM Turnos a JOIN Empleados ea ON ea.IdEmpleado = a.IdEmpleado "
                      "JOIN Empleados eb ON eb.Apodo = 'Otro ' || ea.Apodo "
                      "JOIN Turnos b ON b.IdEmpleado = eb.IdEmpleado AND b.Dia = a.Dia "
                      "JOIN TiposDia ta ON ta.IdTipoDia = a.IdTipoDia JOIN TiposDia tb ON tb.IdTipoDia = b.IdTipoDia "
                      "WHERE ta.TipoDia = tb.TipoDia")
                  .toInt(),
              turnos);
}

} // namespace
