// Ctrl+G on a real X display with a window manager: the program as the
// planner runs it, its company file damaged under it by a failing disk.

#include "FixtureX11.h"
#include "PaginasArbol.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

class GuardarX11 : public FixtureX11 {
protected:
    // The warning that the saved version could not be made is up: Return
    // answers it, then the repair question comes, and Return takes its
    // default No.
    void avisoYReparacionNo(const QString& captura) {
        ASSERT_TRUE(programa->esperarOtraActiva(60000).has_value()) << "nothing was said";
        const QString aviso = programa->ventanaActiva();
        programa->tecla(QStringLiteral("Return"));
        const bool pregunta = X11::esperar([&] {
            const QString v = programa->ventanaActiva();
            return !v.isEmpty() && v != aviso && v != programa->principal();
        }, 60000);
        if (!pregunta) programa->guardarCaptura(captura);
        ASSERT_TRUE(pregunta) << "the repair was not offered";
        programa->tecla(QStringLiteral("Return"));
        EXPECT_TRUE(programa->esperarPrincipalActiva());
    }
};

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
    // A new change counter: the program reads the file afresh.
    ASSERT_TRUE(PaginasArbol::moverContador(ruta));
    ASSERT_FALSE(integra(ruta));

    programa->tecla(QStringLiteral("ctrl+g"));
    // "No ha podido guardarse el respaldo de la base de datos."
    avisoYReparacionNo(QStringLiteral("sin-reparacion"));
    if (HasFatalFailure()) return;

    EXPECT_EQ(huella(guardada), sana);
    EXPECT_TRUE(integra(guardada));
    EXPECT_GT(Database(guardada, Database::SoloLectura).valor("SELECT count(*) FROM Turnos").toInt(), 0);
}

// The index of the shifts by type lost its pages while the program was
// closed (no view reads it at open): the program opens, then says the saved
// version could not be copied and offers the repair (No, its default
// button); the sound saved version of the last run stays, and no work file
// is left beside it.
TEST_F(GuardarX11, AbrirUnaEmpresaDanadaConservaLaVersionGuardada) {
    ASSERT_TRUE(pantalla.lista()) << pantalla.error().toStdString();
    X11::Programa::Ajustes a;
    a.vistaInicio = QStringLiteral("Semanal");
    a.primerDia = QStringLiteral("2026-12-14");
    programa = std::make_unique<X11::Programa>(pantalla, a);
    const QString ruta = programa->rutaEmpresa();
    // The saved version the last run left: the sound company.
    const QString copias = QFileInfo(ruta).path() + QStringLiteral("/home/Documentos/Kavrelo/BackUp");
    ASSERT_TRUE(QDir().mkpath(copias));
    const QString guardada = copias + QStringLiteral("/Ejemplo.lvn");
    ASSERT_TRUE(QFile::copy(ruta, guardada));
    const QByteArray sana = huella(guardada);
    ASSERT_TRUE(integra(guardada));

    const auto hojas = PaginasArbol::hojas(ruta, QStringLiteral("idxTurnosTipo"));
    ASSERT_FALSE(hojas.isEmpty());
    for (const auto& h : hojas) ASSERT_TRUE(PaginasArbol::estropear(ruta, h.pagina));
    ASSERT_FALSE(integra(ruta));

    ASSERT_TRUE(programa->arrancar()) << programa->error().toStdString();
    // "No ha podido copiarse el respaldo de la base de datos."
    avisoYReparacionNo(QStringLiteral("sin-reparacion-al-abrir"));
    if (HasFatalFailure()) return;
    programa->asentar();

    EXPECT_EQ(huella(guardada), sana) << "the saved version was replaced";
    EXPECT_TRUE(integra(guardada));
    EXPECT_EQ(QDir(copias).entryList({QStringLiteral("*.tmp*")}, QDir::Files), QStringList());
}

} // namespace
