// "Guardar como ..." onto a file of the same name in another folder, through
// the main window's menu: the two companies share a name, never a saved
// version. The old file is back at its last saved state, the new file holds
// everything and gets its saved version at the next save, and each goes back
// to its own saved version.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "PrincipalAbierto.h"
#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

int turnosDe(const QString& ruta) {
    Database db(ruta, Database::SoloLectura);
    return db.valor("SELECT count(*) FROM Turnos").toInt();
}

TEST(GuardarComoMismoNombre, ElViejoVuelveASuVersionGuardadaYCadaUnoConservaLaSuya) {
    const QString base = EntornoPrueba::carpetaPrueba();
    QDir(ManejoFicheros::CarpetaBackUp()).removeRecursively();
    QDir().mkpath(ManejoFicheros::CarpetaBackUp());
    QDir().mkpath(base + QStringLiteral("/a"));
    QDir().mkpath(base + QStringLiteral("/b"));
    const QString vieja = EmpresaPrueba::crearEjemplo(base + QStringLiteral("/a"));
    const QString nueva = base + QStringLiteral("/b/") + QFileInfo(vieja).fileName();
    const int guardados = turnosDe(vieja);
    ASSERT_GT(guardados, 1);
    Respuestas::instancia().limpiar();
    Dialogos::ponerRespondedor({});
    {
        PrincipalAbierto p(vieja); // the open makes the saved version
        ASSERT_EQ(p.resultado(), SecuenciaApertura::Resultado::Completa);
        glbConexion.exec("DELETE FROM Turnos WHERE IdTurno = (SELECT max(IdTurno) FROM Turnos)");
        glbModificado = true;
        Dialogos::ponerRespondedor([nueva](const Dialogos::Solicitud&) {
            return Dialogos::Respuesta::conRuta(nueva);
        });

        p.menu("mnuGuardarComo");
        Dialogos::ponerRespondedor({});

        ASSERT_EQ(QFileInfo(glbRutaEmpresa).absoluteFilePath(), QFileInfo(nueva).absoluteFilePath());
        EXPECT_EQ(turnosDe(vieja), guardados);
        EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM Turnos").toInt(), guardados - 1);
        EXPECT_EQ(Respuestas::instancia().mostrados().size(), 0u)
            << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();

        // No saved version of the new file yet: the next save makes it, of
        // its own state, not the old one's.
        EXPECT_FALSE(ManejoFicheros::VersionGuardadaPropia(nueva));
        EXPECT_FALSE(QFileInfo::exists(ManejoFicheros::RutaVersionGuardada(nueva)));
        p.menu("mnuGuardar");
        ASSERT_TRUE(ManejoFicheros::VersionGuardadaPropia(nueva));
        glbConexion.exec("DELETE FROM Turnos WHERE IdTurno = (SELECT max(IdTurno) FROM Turnos)");
        glbModificado = true;
        Respuestas::instancia().encolar(Msg::Yes);
        p.menu("mnuRecuperar");
        ASSERT_TRUE(glbConexion.abierta());
        EXPECT_EQ(QFileInfo(glbConexion.ruta()).absoluteFilePath(), QFileInfo(nueva).absoluteFilePath());
        EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM Turnos").toInt(), guardados - 1);
    }
    // The old file still has its own saved version to go back to.
    EXPECT_TRUE(ManejoFicheros::VersionGuardadaPropia(vieja));
    EXPECT_EQ(turnosDe(ManejoFicheros::RutaVersionGuardada(vieja)), guardados);
    EXPECT_NE(ManejoFicheros::RutaVersionGuardada(vieja), ManejoFicheros::RutaVersionGuardada(nueva));
}

} // namespace
