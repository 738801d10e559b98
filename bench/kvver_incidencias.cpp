// Opens a company in the main window, as the program does, and then one of
// the incidence windows that no menu of this build reaches yet: the
// statistics window (its menu is the statistics panel) or the value entry
// (the grids open it). For looking at them by hand.
//   kvver_incidencias EMPRESA.kvn estad
//   kvver_incidencias EMPRESA.kvn valor IDEMPLEADO AAAA-MM-DD [IDTIPO]
#include "core/UtilidadesColecciones.h"
#include "core/Varios.h"
#include "incidences/RegistroIncidencias.h"
#include "mainwindow/AbridoresCelda.h"
#include "mainwindow/Principal.h"
#include "mainwindow/SecuenciaApertura.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/DiaNumero.h"
#include "platform/Idioma.h"
#include "printing/RegistroImpresion.h"

#include <QApplication>
#include <QDate>
#include <QTimer>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kavrelo"));
    QApplication::setApplicationName(QStringLiteral("Kavrelo"));
    Idioma::instalarTraduccionesQt(app);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) return 2;
    registrarImpresion();
    registrarIncidencias();

    std::unique_ptr<Principal> principal;
    bool terminar = false;
    Varios::Arranque arranque;
    arranque.argumentos = {args[1]};
    arranque.mostrarPrincipal = [&] {
        principal = std::make_unique<Principal>();
        terminar = principal->MDIForm_Load() == SecuenciaApertura::Resultado::Terminar;
        if (!terminar) principal->show();
    };
    if (!Varios::Main(arranque) || terminar || !principal) return 1;

    QTimer::singleShot(500, [&] {
        if (args[2] == QLatin1String("estad")) {
            Ventanas::AbrirVista(QStringLiteral("frmEstadInci"));
        } else if (args[2] == QLatin1String("valor") && args.size() >= 5) {
            const int tipo = args.size() > 5 ? args[5].toInt()
                                             : (glbColIncid.vacia() ? 0 : glbColIncid.Item(1).Id);
            AbridoresCelda::AbrirIncidencia(tipo, args[3].toInt(),
                                     DiaNumero::deFecha(QDate::fromString(args[4], Qt::ISODate)));
        }
    });
    return app.exec();
}
