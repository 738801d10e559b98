// Views close through their frame in the real main window: from inside the
// view, from the frame, and when another company replaces the open one.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "core/Globales.h"
#include "core/UtilidadesRegistro.h"
#include "core/UtilidadesVentanas.h"
#include "grids/monthly/RegistroCuadranteMensual.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Dialogos.h"
#include "shifttypes/RegistroTiposTurno.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class CierreVistas : public ::testing::Test {
protected:
    void SetUp() override {
        registrarArchivosEmpresa();
        registrarTiposTurno();
        registrarCuadranteMensual();
        glbLineaComandos.clear();
        borrarTexto(glbPwdEmpresa);
        glbRecuperando = false;
        glbModificado = false;
        glbOpciones = TipoOpciones{};
        Dialogos::ponerRespondedor({});
        principal = std::make_unique<Principal>();
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        Utilidades::CerrarFormularios();
        asentar();
        principal->PrincipalVacio();
        principal.reset();
    }

    void abrir(const QString& ruta) {
        Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"), ruta);
        ASSERT_EQ(principal->MDIForm_Load(), SecuenciaApertura::Resultado::Completa);
        asentar();
    }
    // What the event loop does between two user actions.
    static void asentar() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The frames of the area, as the Ventana menu lists them, by the view
    // they hold; a frame without a view, or whose view is hidden, shows so.
    std::string marcos() const {
        QStringList r;
        for (QMdiSubWindow* s : principal->mdi()->subWindowList()) {
            if (!s->widget())
                r << QStringLiteral("(vacío)");
            else if (s->widget()->isHidden())
                r << QStringLiteral("(oculta)");
            else
                r << Utilidades::NombreFormulario(s);
        }
        return r.join(QStringLiteral(", ")).toStdString();
    }
    static void pulsarCerrar(IVista* v) {
        for (QPushButton* b : v->widget()->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Cerrar")) {
                b->click();
                return;
            }
        ADD_FAILURE() << "sin botón Cerrar";
    }
    // A whole view in the frame: registered, its frame listed once and shown.
    void entera(const QString& clase) {
        IVista* v = RegistroVistas::instancia().buscar(clase);
        ASSERT_NE(v, nullptr) << clase.toStdString();
        int n = 0;
        for (QMdiSubWindow* s : principal->mdi()->subWindowList())
            if (s->widget() == v->widget()) ++n;
        EXPECT_EQ(n, 1) << clase.toStdString();
        EXPECT_FALSE(v->widget()->isHidden()) << clase.toStdString();
    }

    std::unique_ptr<Principal> principal;
};

// Cerrar (like Esc and Enter) closed the view but left its frame, still
// listed in Ventana; closing another window afterwards blanked the area.
TEST_F(CierreVistas, AViewClosedFromInsideTakesItsFrame) {
    abrir(EmpresaPrueba::crearEjemplo());
    ASSERT_EQ(marcos(), "Horarios");
    for (const QString& clase : {QStringLiteral("TiposDia"), QStringLiteral("frmTiposFiltrados")}) {
        SCOPED_TRACE(clase.toStdString());
        IVista* v = Ventanas::AbrirVista(clase);
        ASSERT_NE(v, nullptr);
        asentar();
        EXPECT_EQ(marcos(), "Horarios, " + clase.toStdString());

        pulsarCerrar(v);
        asentar();

        EXPECT_EQ(marcos(), "Horarios");
        EXPECT_FALSE(RegistroVistas::instancia().abierta(clase));
        entera(QStringLiteral("Horarios"));
        // It opens again whole.
        ASSERT_NE(Ventanas::AbrirVista(clase), nullptr);
        asentar();
        entera(clase);
        pulsarCerrar(RegistroVistas::instancia().buscar(clase));
        asentar();
    }
    // Another window closed afterwards leaves the area empty.
    principal->mdi()->subWindowList().first()->close();
    asentar();
    EXPECT_EQ(marcos(), "");
    EXPECT_TRUE(RegistroVistas::instancia().todas().empty());
}

// Opening another company brought the monthly grid back as an empty frame.
TEST_F(CierreVistas, AfterACompanySwitchTheStartViewIsWhole) {
    const QString carpeta = EntornoPrueba::carpetaPrueba();
    const QString a = EmpresaPrueba::crearEjemplo(carpeta);
    const QString carpetaB = carpeta + QStringLiteral("/otra");
    QDir().mkpath(carpetaB);
    const QString b = carpetaB + QStringLiteral("/Segunda.kvn");
    ASSERT_TRUE(QFile::copy(a, b));
    abrir(a);
    ASSERT_NE(Ventanas::AbrirVista(QStringLiteral("TiposDia")), nullptr);
    asentar();

    Dialogos::ponerRespondedor([b, n = 0](const Dialogos::Solicitud&) mutable {
        return n++ == 0 ? Dialogos::Respuesta::conRuta(b) : Dialogos::Respuesta::cancelada();
    });
    principal->ejecutarComando(QStringLiteral("mnuAbrir"));
    asentar();
    ASSERT_EQ(glbRutaEmpresa, b);
    EXPECT_EQ(marcos(), "Horarios");
    entera(QStringLiteral("Horarios"));

    // Back to the saved version: the same.
    Respuestas::instancia().encolar(Msg::Yes);
    principal->ejecutarComando(QStringLiteral("mnuRecuperar"));
    asentar();
    ASSERT_EQ(glbRutaEmpresa, b);
    EXPECT_EQ(marcos(), "Horarios");
    entera(QStringLiteral("Horarios"));
}

} // namespace
