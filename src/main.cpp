/*
 * Starts the program: sets up Qt and the language, refuses a second instance, registers the
 * subsystems and then hands the start sequence to Varios::Main. That function receives its windows
 * as callbacks, so the main window is created only when mostrarPrincipal is called. The event loop
 * runs only if the start went through.
 */
#include "annualstats/RegistroEstadisticasAnuales.h"
#include "charts/RegistroGraficos.h"
#include "comments/RegistroComentarios.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "core/Varios.h"
#include "dayviews/RegistroVistasDia.h"
#include "employees/RegistroEmpleados.h"
#include "exchange/RegistroIntercambio.h"
#include "incidences/RegistroIncidencias.h"
#include "holidays/RegistroFestivos.h"
#include "grids/annual/RegistroAnual.h"
#include "grids/monthly/RegistroCuadranteMensual.h"
#include "grids/weekly/RegistroCuadranteSemanal.h"
#include "mainwindow/FrmTip.h"
#include "mainwindow/InstanciaUnica.h"
#include "mainwindow/Principal.h"
#include "mainwindow/SecuenciaApertura.h"
#include "mergesplit/RegistroFusion.h"
#include "options/RegistroOpciones.h"
#include "platform/Idioma.h"
#include "platform/Mensajes.h"
#include "printing/RegistroImpresion.h"
#include "rules/RegistroReglas.h"
#include "generator/RegistroGenerador.h"
#include "shifttypes/RegistroTiposTurno.h"
#include "statistics/RegistroEstadisticas.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt derives default settings and data locations from these two names, so they are set before
    // other code can ask for them.
    QApplication::setOrganizationName(QStringLiteral("Kavrelo"));
    QApplication::setApplicationName(QStringLiteral("Kavrelo"));
    Idioma::instalarTraduccionesQt(app);
    Idioma::fijarLocalePrograma();

    // A second copy is refused before it touches any file or setting.
    if (!instanciaPrograma().comprobar()) {
        MsgBox(InstanciaUnica::mensajeRechazo(), Msg::Exclamation);
        return 0;
    }

    // Each layer hands the ones below it what they reach of it, and every view
    // subsystem registers its views and dialogs, before anything runs.
    registrarArchivosEmpresa();
    registrarImpresion();
    registrarTiposTurno();
    registrarEmpleados();
    registrarIncidencias();
    registrarEstadisticas();
    registrarEstadisticasAnuales();
    registrarFestivos();
    registrarComentarios();
    registrarCuadranteMensual();
    registrarOpciones();
    registrarCuadranteSemanal();
    registrarVistasDia();
    registrarCuadranteAnual();
    registrarFusion();
    registrarReglas();
    registrarIntercambio();
    registrarGraficos();
    registrarGenerador();

    // Declared after `app`, so the main window is destroyed while the application object still
    // exists. The callbacks below hold references to these locals and must not outlive main.
    std::unique_ptr<Principal> principal;
    bool terminar = false;
    Varios::Arranque arranque;
    // mid(1) drops the program's own path and leaves only the real arguments.
    arranque.argumentos = QApplication::arguments().mid(1);
    arranque.mostrarPrincipal = [&] {
        principal = std::make_unique<Principal>();
        // Loading comes before show(), so a start that ends in Terminar never displays the window.
        terminar = principal->MDIForm_Load() == SecuenciaApertura::Resultado::Terminar;
        if (!terminar) principal->show();
    };
    // The parent is read when the callback runs, and is null if the main window has not been
    // created by then.
    arranque.mostrarBienvenida = [&](const QString& texto) {
        FrmTip tip(principal.get());
        tip.MostrarBienvenida(texto);
    };
    arranque.mostrarSugerencia = [&] { FrmTip::MostrarSugerencia(); };

    // A refused start, a load that asked to end and a main window never created all leave with
    // code 0.
    if (!Varios::Main(arranque) || terminar || !principal) return 0;
    return app.exec();
}
