// The settings file on the disk: every write of a setting reaches it (written
// aside, flushed, renamed, its folder flushed), the tips box closed and the
// program quit included; a write the disk refuses is logged and tried again.

#include "EntornoPrueba.h"
#include "TrazaLlamadas.h"
#include "core/Globales.h"
#include "core/UtilidadesRegistro.h"
#include "core/clsErrores.h"
#include "mainwindow/FrmTip.h"
#include "mainwindow/SecuenciaCierre.h"
#include "platform/Registro.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

QByteArray leerTodo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The tips box closed with its box unticked, then the program quit with no
// company open: the settings file is replaced in order, under strace.
TEST(AjustesEnDisco, CerrarLaSugerenciaYSalirLlevanLosAjustesAlDisco) {
    if (!TrazaLlamadas::disponible()) GTEST_SKIP() << "strace is not installed";
    glbNombreEmpresa.clear();
    glbRutaEmpresa.clear();
    glbOpciones = TipoOpciones{};
    glbOpciones.MostrarTips = true;
    Utilidades::EscribirStrRegistro(QStringLiteral("Opciones"), QStringLiteral("MostrarTips"),
                                    QStringLiteral("True"));
    const QString ajustes = Registro::almacen().fileName();

    TrazaLlamadas traza;
    ASSERT_TRUE(traza.empezar());
    {
        FrmTip tip(nullptr, EntornoPrueba::carpetaPrueba() + QStringLiteral("/no.txt"));
        tip.chkLoadTipsAtStartup()->setChecked(false);
        tip.accept();
    }
    EXPECT_FALSE(SecuenciaCierre().MDIForm_Unload());
    const QList<TrazaLlamadas::Llamada> llamadas = traza.terminar();

    const QString falta = TrazaLlamadas::faltaEnReemplazo(llamadas, ajustes);
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString();
    // The options are written together: the file is replaced once.
    const auto renombres = std::count_if(llamadas.begin(), llamadas.end(), [&](const TrazaLlamadas::Llamada& l) {
        return l.nombre == QLatin1String("rename") && l.destino == QFileInfo(ajustes).absoluteFilePath();
    });
    EXPECT_EQ(renombres, 1);
    EXPECT_EQ(QSettings(ajustes, QSettings::IniFormat).value(QStringLiteral("Opciones/MostrarTips")).toString(),
              QStringLiteral("False"));
}

// The settings file cannot be replaced (a folder stands at its name): the
// write is logged in the error log and the value kept; once the file can be
// written, the next write takes it to the disk too.
TEST(AjustesEnDisco, UnaEscrituraQueNoLlegaAlDiscoQuedaEnElRegistroDeErrores) {
    const QString ajustes = Registro::almacen().fileName();
    Registro::reiniciar();
    QFile::remove(ajustes);
    ASSERT_TRUE(QDir().mkpath(ajustes + QStringLiteral("/ocupado")));
    const QString log = glbErrores.Destination();
    const qsizetype antes = leerTodo(log).size();

    Utilidades::EscribirStrRegistro(QStringLiteral("Prueba"), QStringLiteral("Primero"), QStringLiteral("uno"));

    const QString escrito = QString::fromUtf8(leerTodo(log).mid(antes));
    EXPECT_TRUE(escrito.contains(QStringLiteral("No se ha podido guardar la configuración en ") + ajustes))
        << escrito.toStdString();
    EXPECT_EQ(Utilidades::LeerStrRegistro(QStringLiteral("Prueba"), QStringLiteral("Primero")), QStringLiteral("uno"));

    ASSERT_TRUE(QDir(ajustes).removeRecursively());
    Utilidades::EscribirStrRegistro(QStringLiteral("Prueba"), QStringLiteral("Segundo"), QStringLiteral("dos"));
    QSettings enDisco(ajustes, QSettings::IniFormat);
    EXPECT_EQ(enDisco.value(QStringLiteral("Prueba/Primero")).toString(), QStringLiteral("uno"));
    EXPECT_EQ(enDisco.value(QStringLiteral("Prueba/Segundo")).toString(), QStringLiteral("dos"));
}

} // namespace
