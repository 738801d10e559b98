// A company whose shift index lost its pages opens without a word (nothing
// the open reads goes through that index); the read of the start view meets
// the damage and leads to the check and repair offer of the open.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "PaginasArbol.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "core/Globales.h"
#include "core/UtilidadesRegistro.h"
#include "core/UtilidadesVentanas.h"
#include "grids/monthly/RegistroCuadranteMensual.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/Dialogos.h"
#include "platform/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

constexpr const char* kTurnos =
    "SELECT group_concat(IdTurno || ',' || IdEmpleado || ',' || Dia || ',' || IdTipoDia, ';') "
    "FROM (SELECT * FROM Turnos ORDER BY IdTurno)";

bool integraCompleta(const QString& ruta) {
    try {
        Database db(ruta, Database::SoloLectura);
        return db.valor("PRAGMA integrity_check").toString() == QStringLiteral("ok");
    } catch (...) {
        return false;
    }
}

class LecturaDanada : public ::testing::Test {
protected:
    void SetUp() override {
        registrarArchivosEmpresa();
        registrarCuadranteMensual();
        glbLineaComandos.clear();
        borrarTexto(glbPwdEmpresa);
        glbRecuperando = false;
        glbModificado = false;
        glbOpciones = TipoOpciones{};
        Dialogos::ponerRespondedor({});
        Respuestas::instancia().limpiar();
        principal = std::make_unique<Principal>();
        // Twenty employees with a shift every day for 200 days, the grid's
        // first day among them.
        const int tipo = empresa.tipoTurno(QStringLiteral("M"), {{480, 900}});
        {
            Database db(empresa.ruta());
            Transaction t(db);
            Statement emp = db.prepare("INSERT INTO Empleados (Apodo) VALUES (?)");
            for (int e = 1; e <= 20; ++e) emp.reset(), emp.bind(1, QStringLiteral("E%1").arg(e)).exec();
            Statement turno = db.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)");
            for (int d = 0; d < 200; ++d)
                for (int e = 1; e <= 20; ++e) turno.reset(), turno.bindAll(e, 45000 + d, tipo).exec();
            db.exec("UPDATE Opciones SET Valor = '45100' WHERE IdOpcion = 1");
            t.commit();
            turnos = db.valor(kTurnos).toString();
        }
        const auto hojas = PaginasArbol::hojas(empresa.ruta(), QStringLiteral("idxTurnosDia"));
        ASSERT_GE(hojas.size(), 3);
        for (const auto& h : hojas) ASSERT_TRUE(PaginasArbol::estropear(empresa.ruta(), h.pagina));
        ASSERT_FALSE(integraCompleta(empresa.ruta()));
        Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"), empresa.ruta());
    }
    void TearDown() override {
        Utilidades::CerrarFormularios();
        asentar();
        principal->PrincipalVacio();
        principal.reset();
    }
    // What the event loop does between two user actions.
    static void asentar() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    static int veces(const QString& fragmento) {
        int n = 0;
        for (const auto& m : Respuestas::instancia().mostrados()) n += m.texto.contains(fragmento) ? 1 : 0;
        return n;
    }

    EmpresaPrueba empresa;
    QString turnos;
    std::unique_ptr<Principal> principal;
};

TEST_F(LecturaDanada, LaLecturaFallidaOfreceLaReparacionYElIndiceSeRehaceSinPerderNada) {
    auto& r = Respuestas::instancia();
    r.encolar(Msg::Yes); // repair it

    ASSERT_EQ(principal->MDIForm_Load(), SecuenciaApertura::Resultado::Completa);
    EXPECT_TRUE(r.mostrados().isEmpty()) << r.textos().join(u'|').toStdString();
    asentar();

    EXPECT_EQ(veces(QStringLiteral("¿Quiere reparar el archivo")), 1) << r.textos().join(u'|').toStdString();
    EXPECT_EQ(veces(QStringLiteral("No se ha perdido ningún registro")), 1)
        << r.textos().join(u'|').toStdString();
    // The company is open again on the repaired file, its grid filled.
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbRutaEmpresa, empresa.ruta());
    ASSERT_EQ(principal->mdi()->subWindowList().size(), 1);
    EXPECT_FALSE(principal->statusBar()->currentMessage().contains(QStringLiteral("No se han podido leer")));
    EXPECT_EQ(glbConexion.valor(kTurnos).toString(), turnos);
    Utilidades::CerrarFormularios();
    asentar();
    principal->PrincipalVacio();
    EXPECT_TRUE(integraCompleta(empresa.ruta()));
    EXPECT_EQ(QDir(QFileInfo(empresa.ruta()).absolutePath())
                  .entryList({QFileInfo(empresa.ruta()).completeBaseName() + QStringLiteral(" (dañada *")})
                  .size(),
              1);
}

TEST_F(LecturaDanada, SinUnSiNoSeReparaYNoSePreguntaOtraVezEnLaMismaApertura) {
    ASSERT_EQ(principal->MDIForm_Load(), SecuenciaApertura::Resultado::Completa);
    asentar();
    EXPECT_EQ(veces(QStringLiteral("¿Quiere reparar el archivo")), 1);
    // More reads of the damaged month: the status bar tells it, no new question.
    Ventanas::RellenaFormularios();
    asentar();
    EXPECT_EQ(veces(QStringLiteral("¿Quiere reparar el archivo")), 1);
    EXPECT_EQ(veces(QStringLiteral("Se ha reparado")), 0);
    EXPECT_TRUE(QFile::exists(
        ManejoFicheros::RutaBackUp(QFileInfo(empresa.ruta()).completeBaseName(), QStringLiteral("bak"))));
}

} // namespace
