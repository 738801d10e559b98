// Ctrl+G on a real X display with a window manager: the program as the
// planner runs it, its company file damaged under it by a failing disk.

#include "FixtureX11.h"
#include "PaginasArbol.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

class GuardarX11 : public FixtureX11 {};

QByteArray huella(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

bool integra(const QString& ruta) {
    try {
        Database db(ruta, Database::SoloLectura);
        return db.valor("PRAGMA integrity_check").toString() == QStringLiteral("ok");
    } catch (...) {
        return false;
    }
}

// The shift index loses its pages while the program runs; Ctrl+G says the
// saved version could not be made and offers the repair (No, its default
// button, keeps the file as it is); the saved version made at the open stays,
// whole.
TEST_F(GuardarX11, GuardarUnaEmpresaDanadaConservaLaVersionGuardada) {
    arrancar(QStringLiteral("Semanal"));
    if (HasFatalFailure()) return;
    const QString ruta = programa->rutaEmpresa();
    // The saved version the open made, in the personal folder's BackUp.
    QString guardada;
    ASSERT_TRUE(X11::esperar([&] {
        QDirIterator i(QFileInfo(ruta).path() + QStringLiteral("/home"), {QStringLiteral("Ejemplo.lvn")},
                       QDir::Files, QDirIterator::Subdirectories);
        if (i.hasNext()) guardada = i.next();
        return !guardada.isEmpty();
    }));
    programa->asentar();
    const QByteArray sana = huella(guardada);
    ASSERT_TRUE(integra(guardada));

    const auto hojas = PaginasArbol::hojas(ruta, QStringLiteral("idxTurnosDia"));
    ASSERT_FALSE(hojas.isEmpty());
    for (const auto& h : hojas) ASSERT_TRUE(PaginasArbol::estropear(ruta, h.pagina));
    {
        // A new change counter: the program reads the file afresh.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(24));
        const QByteArray contador = f.read(4);
        ASSERT_TRUE(f.seek(24));
        f.write(QByteArray(1, char(contador.at(0) ^ 0x55)) + contador.mid(1));
    }
    ASSERT_FALSE(integra(ruta));

    programa->tecla(QStringLiteral("ctrl+g"));
    // "No ha podido guardarse el respaldo de la base de datos."
    ASSERT_TRUE(programa->esperarOtraActiva(60000).has_value()) << "nothing was said";
    const QString aviso = programa->ventanaActiva();
    programa->tecla(QStringLiteral("Return"));
    // Then the repair question, No by default.
    const bool pregunta = X11::esperar([&] {
        const QString v = programa->ventanaActiva();
        return !v.isEmpty() && v != aviso && v != programa->principal();
    }, 60000);
    if (!pregunta) programa->guardarCaptura(QStringLiteral("sin-reparacion"));
    ASSERT_TRUE(pregunta) << "the repair was not offered";
    programa->tecla(QStringLiteral("Return"));
    EXPECT_TRUE(programa->esperarPrincipalActiva());

    EXPECT_EQ(huella(guardada), sana);
    EXPECT_TRUE(integra(guardada));
    EXPECT_GT(Database(guardada, Database::SoloLectura).valor("SELECT count(*) FROM Turnos").toInt(), 0);
}

} // namespace
