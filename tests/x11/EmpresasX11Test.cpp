// Which company a path opens, on a real X display with a window manager:
// companies whose names differ only in letter case, and Archivo › Recientes
// after one of its entries was emptied. Each scenario ends by reading the
// company files and the settings.

#include "FixtureX11.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

namespace {

class EmpresasX11 : public FixtureX11 {
protected:
    // The program made ready on the sample company, not started yet; the
    // companies are copies of it beside it.
    void preparar() {
        ASSERT_TRUE(pantalla.lista()) << pantalla.error().toStdString();
        X11::Programa::Ajustes a;
        a.vistaInicio = QStringLiteral("Horarios");
        a.primerDia = QStringLiteral("2026-12-14");
        programa = std::make_unique<X11::Programa>(pantalla, a);
        carpeta = QFileInfo(programa->rutaEmpresa()).absolutePath();
    }
    QString copia(const QString& nombre) {
        const QString r = carpeta + QLatin1Char('/') + nombre;
        EXPECT_TRUE(QFile::copy(programa->rutaEmpresa(), r)) << r.toStdString();
        QFile::setPermissions(r, QFile::ReadOwner | QFile::WriteOwner);
        return r;
    }
    QString rutaAjustes() const { return carpeta + QStringLiteral("/home/.config/Kavrelo/Kavrelo.ini"); }
    // The last company and the recent files, before the program starts.
    void ponerAjustes(const QString& empresa, const QStringList& recientes) {
        QSettings s(rutaAjustes(), QSettings::IniFormat);
        s.setValue(QStringLiteral("General/Empresa"), empresa);
        for (int i = 0; i < 6; ++i) s.setValue(QStringLiteral("MRU%1").arg(i), recientes.value(i));
        s.sync();
    }
    std::string ajuste(const QString& clave) const {
        return QSettings(rutaAjustes(), QSettings::IniFormat).value(clave).toString().toStdString();
    }
    QString tituloPrincipal() const { return programa->titulo(programa->principal()); }
    // Waits for the main window's title to be `titulo` and the start view's
    // grid to be up again (the open sequence ended).
    bool esperarEmpresa(const QString& titulo, int ms = 30000) {
        const bool hay = X11::esperar(
            [&] { return tituloPrincipal() == titulo && !programa->selecciones().isEmpty(); }, ms);
        programa->asentar();
        return hay;
    }
    // Álex's shifts on 14-dic in a company file.
    static int turnosAlex(const QString& ruta) {
        Database db(ruta, Database::SoloLectura);
        Statement s = db.prepare(
            "SELECT count(*) FROM Turnos JOIN Empleados USING (IdEmpleado) WHERE Apodo = 'Álex' AND Dia = ?");
        s.bindAll(DiaNumero::deFecha(fecha(12, 14)));
        return s.step() ? s.getInt(0) : -1;
    }
    // The grid's current cell (Álex, 14-dic) clicked and emptied with Supr:
    // true once `ruta` lost that shift.
    bool suprEnPrimeraCelda(const QString& ruta, const QString& captura) {
        const int antes = turnosAlex(ruta);
        if (antes <= 0 || !clicCeldaNueva()) return false;
        programa->tecla(QStringLiteral("Delete"));
        const bool borrado = X11::esperar([&] { return turnosAlex(ruta) == antes - 1; }, 8000);
        if (!borrado) programa->guardarCaptura(captura);
        return borrado;
    }
    // A path typed into the file dialog that has the keyboard, and Return.
    void ruta(const QString& r) {
        programa->tecla(QStringLiteral("ctrl+a"));
        programa->escribir(r);
        programa->tecla(QStringLiteral("Return"));
    }

    QString carpeta;
};

// caso.kvn is open; Archivo › Abrir Empresa › Caso.kvn opens Caso.kvn: its
// name in the title, its path as the last company and first recent file, and
// Supr in the grid empties a cell of Caso.kvn, none of caso.kvn.
TEST_F(EmpresasX11, AbrirUnaEmpresaQueSoloDifiereEnMayusculasAbreEsa) {
    preparar();
    if (HasFatalFailure()) return;
    const QString minuscula = copia(QStringLiteral("caso.kvn"));
    const QString mayuscula = copia(QStringLiteral("Caso.kvn"));
    ponerAjustes(minuscula, {minuscula});
    ASSERT_TRUE(programa->arrancar()) << programa->error().toStdString();
    ASSERT_TRUE(esperarEmpresa(QStringLiteral("Kavrelo (caso)"))) << tituloPrincipal().toStdString();
    const int enMinuscula = turnosAlex(minuscula);
    ASSERT_GT(enMinuscula, 0);

    programa->teclas({QStringLiteral("alt+a"), QStringLiteral("a")});
    ASSERT_TRUE(programa->esperarOtraActiva().has_value()) << "no file dialog";
    programa->asentar();
    ruta(mayuscula);
    const bool abierta = esperarEmpresa(QStringLiteral("Kavrelo (Caso)"));
    if (!abierta) programa->guardarCaptura(QStringLiteral("otra-empresa"));
    EXPECT_TRUE(abierta) << tituloPrincipal().toStdString();
    EXPECT_EQ(ajuste(QStringLiteral("General/Empresa")), mayuscula.toStdString());
    EXPECT_EQ(ajuste(QStringLiteral("MRU0")), mayuscula.toStdString());
    EXPECT_EQ(ajuste(QStringLiteral("MRU1")), minuscula.toStdString());

    EXPECT_TRUE(suprEnPrimeraCelda(mayuscula, QStringLiteral("supr-mayuscula")));
    EXPECT_EQ(turnosAlex(minuscula), enMinuscula) << "the edit went into caso.kvn";
}

// Actual is open, Gone2, Bueno2 and Bueno1 were opened before it. Gone2 is
// deleted: its item says so and empties, in place. The blank item then opens
// nothing, and the item that reads Bueno2 opens Bueno2.
TEST_F(EmpresasX11, RecientesAbreLoQueDiceSuTexto) {
    preparar();
    if (HasFatalFailure()) return;
    const QString actual = copia(QStringLiteral("Actual.kvn"));
    const QString gone2 = copia(QStringLiteral("Gone2.kvn"));
    const QString bueno2 = copia(QStringLiteral("Bueno2.kvn"));
    const QString bueno1 = copia(QStringLiteral("Bueno1.kvn"));
    ponerAjustes(actual, {actual, gone2, bueno2, bueno1});
    ASSERT_TRUE(programa->arrancar()) << programa->error().toStdString();
    ASSERT_TRUE(esperarEmpresa(QStringLiteral("Kavrelo (Actual)"))) << tituloPrincipal().toStdString();
    // Horarios closed: the main window's own menu.
    programa->tecla(QStringLiteral("Escape"));
    ASSERT_TRUE(X11::esperar([&] { return programa->selecciones().isEmpty() && programa->principalActiva(); }));
    programa->asentar();
    ASSERT_TRUE(QFile::remove(gone2));

    // Recientes › Gone2 (the first item): the missing-file message.
    programa->teclas({QStringLiteral("alt+a"), QStringLiteral("r"), QStringLiteral("Return")});
    aceptarMensaje();
    if (HasFatalFailure()) return;
    EXPECT_EQ(ajuste(QStringLiteral("MRU1")), "");
    EXPECT_EQ(ajuste(QStringLiteral("MRU2")), bueno2.toStdString());
    EXPECT_EQ(ajuste(QStringLiteral("MRU3")), bueno1.toStdString());

    // The blank first item: nothing opens.
    programa->teclas({QStringLiteral("alt+a"), QStringLiteral("r"), QStringLiteral("Return")});
    QThread::msleep(3000);
    programa->asentar();
    EXPECT_EQ(tituloPrincipal().toStdString(), "Kavrelo (Actual)");
    EXPECT_EQ(ajuste(QStringLiteral("General/Empresa")), actual.toStdString());
    EXPECT_TRUE(programa->principalActiva()) << programa->tituloActiva().toStdString();
    if (!programa->principalActiva()) programa->tecla(QStringLiteral("Escape"));
    if (tituloPrincipal() != QStringLiteral("Kavrelo (Actual)")) return; // the rest would not tell

    // The second item, Bueno2.
    programa->teclas({QStringLiteral("alt+a"), QStringLiteral("r"), QStringLiteral("Down"),
                      QStringLiteral("Return")});
    const bool abierta = esperarEmpresa(QStringLiteral("Kavrelo (Bueno2)"));
    if (!abierta) programa->guardarCaptura(QStringLiteral("reciente-equivocada"));
    EXPECT_TRUE(abierta) << tituloPrincipal().toStdString();
    EXPECT_EQ(ajuste(QStringLiteral("General/Empresa")), bueno2.toStdString());
    const int enBueno1 = turnosAlex(bueno1);
    EXPECT_TRUE(suprEnPrimeraCelda(bueno2, QStringLiteral("supr-bueno2")));
    EXPECT_EQ(turnosAlex(bueno1), enBueno1);
    EXPECT_EQ(turnosAlex(actual), enBueno1);
}

} // namespace
