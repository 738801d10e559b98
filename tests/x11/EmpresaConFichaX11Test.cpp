// Archivo › Nueva Empresa (Ctrl+N) and Abrir Empresa on a real X display with
// a window manager, while the employee card is up over the monthly grid and
// the company holds a change: the card closes with the company, "Sí" keeps
// the change, and the company chosen is the one opened.

#include "FixtureX11.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

class EmpresaConFichaX11 : public FixtureX11 {
protected:
    // The monthly grid with a shift typed into its current cell (the company
    // is modified), then Ctrl+E: the card is up. The shifts of the week
    // before the typing.
    void cambioYFicha() {
        arrancar(QStringLiteral("Horarios"));
        if (HasFatalFailure()) return;
        ASSERT_TRUE(clicCeldaNueva()) << "the monthly grid shows no current cell";
        antes = semanaEntera();
        programa->teclas({QStringLiteral("t"), QStringLiteral("Return")});
        ASSERT_TRUE(X11::esperar([&] { return semanaEntera() != antes; }, 8000)) << "the shift was not written";
        programa->tecla(QStringLiteral("ctrl+e"));
        const bool ficha = X11::esperar([&] { return !programa->areas(X11::kColorNombreFicha).isEmpty(); });
        if (!ficha) programa->guardarCaptura(QStringLiteral("sin-ficha"));
        ASSERT_TRUE(ficha) << "the card did not open";
        programa->asentar();
    }
    // The file dialog that has the keyboard: the path typed, Return; then the
    // save question, answered "Sí".
    void rutaYSi(const QString& dialogo, const QString& ruta) {
        programa->tecla(QStringLiteral("ctrl+a"));
        programa->escribir(ruta);
        programa->tecla(QStringLiteral("Return"));
        const auto pregunta = esperarActivaDistinta({dialogo});
        if (!pregunta) programa->guardarCaptura(QStringLiteral("sin-pregunta"));
        ASSERT_TRUE(pregunta.has_value()) << "the save question did not come";
        programa->tecla(QStringLiteral("alt+s"));
    }
    // The company the program records as open.
    QString ultimaEmpresa() const {
        const QSettings s(QFileInfo(programa->rutaEmpresa()).absolutePath() +
                              QStringLiteral("/home/.config/Kavrelo/Kavrelo.ini"),
                          QSettings::IniFormat);
        return s.value(QStringLiteral("General/Empresa")).toString();
    }
    // The change typed before is still in the old company, as "Sí" keeps it.
    void cambioConservado() {
        programa->releerEmpresa();
        EXPECT_NE(semanaEntera(), antes);
    }

    QString antes;
};

TEST_F(EmpresaConFichaX11, NuevaEmpresaConLaFichaAbiertaLaCrea) {
    cambioYFicha();
    if (HasFatalFailure()) return;
    const QString nueva = QFileInfo(programa->rutaEmpresa()).path() + QStringLiteral("/Nueva2.kvn");
    programa->tecla(QStringLiteral("ctrl+n"));
    const auto dialogo = esperarActivaDistinta({});
    ASSERT_TRUE(dialogo.has_value()) << "no file dialog";
    rutaYSi(*dialogo, nueva);
    if (HasFatalFailure()) return;
    const bool creada = X11::esperar([&] { return QFileInfo::exists(nueva); }, 20000);
    if (!creada) programa->guardarCaptura(QStringLiteral("sin-nueva"));
    ASSERT_TRUE(creada) << "Nueva2.kvn was not created";
    // It is the company open now (the program offers to type its employees).
    const bool abierta = X11::esperar([&] { return ultimaEmpresa() == nueva; });
    EXPECT_TRUE(abierta) << ultimaEmpresa().toStdString();
    {
        // A company made from the template: no employee yet, its shift types there.
        Database d(nueva, Database::SoloLectura);
        EXPECT_EQ(d.valor("SELECT count(*) FROM Empleados").toInt(), 0);
        EXPECT_GT(d.valor("SELECT count(*) FROM TiposDia").toInt(), 0);
    }
    cambioConservado();
}

TEST_F(EmpresaConFichaX11, AbrirEmpresaConLaFichaAbiertaAbreLaElegida) {
    cambioYFicha();
    if (HasFatalFailure()) return;
    const QString otra = QFileInfo(programa->rutaEmpresa()).path() + QStringLiteral("/Otra.kvn");
    {
        ASSERT_TRUE(QFile::copy(programa->rutaEmpresa(), otra));
        QFile::setPermissions(otra, QFile::ReadOwner | QFile::WriteOwner);
        Database d(otra);
        d.exec("UPDATE Empleados SET Apodo = 'Otro ' || Apodo");
    }
    programa->teclas({QStringLiteral("alt+a"), QStringLiteral("a")});
    const auto dialogo = esperarActivaDistinta({});
    ASSERT_TRUE(dialogo.has_value()) << "no file dialog";
    rutaYSi(*dialogo, otra);
    if (HasFatalFailure()) return;
    const bool abierta = X11::esperar([&] { return programa->titulo(programa->principal()).contains(QStringLiteral("Otra")); });
    if (!abierta) programa->guardarCaptura(QStringLiteral("sin-otra"));
    ASSERT_TRUE(abierta) << programa->titulo(programa->principal()).toStdString();
    EXPECT_EQ(ultimaEmpresa(), otra);
    {
        // The file opened is the one chosen: the other company's employees.
        Database d(otra, Database::SoloLectura);
        EXPECT_EQ(d.valor("SELECT count(*) FROM Empleados WHERE Apodo NOT LIKE 'Otro %'").toInt(), 0);
    }
    cambioConservado();
}

} // namespace
