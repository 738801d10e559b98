#include "mainwindow/SecuenciaCierre.h"

#include "companyfiles/BaseDatosCompactar.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/MenusEstados.h"
#include "companyfiles/MenusRespaldo.h"
#include "companyfiles/MenusSettings.h"
#include "companyfiles/RevisionDano.h"
#include "companyfiles/VersionGuardadaApertura.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesRegistro.h"
#include "core/UtilidadesVentanas.h"
#include "core/clsErrores.h"
#include "database/LimpiezaEmpresa.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Mensajes.h"

SecuenciaCierre::Enlaces SecuenciaCierre::enlacesPorDefecto() {
    Enlaces e;
    e.escribirSettings = [] { Menus::EscribirSettings(); };
    e.escribirOpciones = [] { Menus::EscribirOpciones(); };
    e.escribePrimerDia = [] { Menus::EscribePrimerDia(); };
    e.compactar = [] { return BaseDatos::CompactaDB(glbConexion, false); };
    e.limpiar = [] { BaseDatos::LimpiarEmpresa(glbConexion); };
    e.reponerRespaldo = [] { return Menus::ReponerRespaldo(glbRutaEmpresa); };
    e.cerrarFormularios = [] { Utilidades::CerrarFormularios(); };
    e.menuSoloEmpleados = [] { Menus::MenuSoloEmpleados(); };
    e.habilitaMenus = [] { Menus::HabilitaMenus(); };
    e.abreFrmInicio = [] { Ventanas::AbreFrmInicio(); };
    return e;
}

SecuenciaCierre::SecuenciaCierre(Enlaces enlaces) : e_(std::move(enlaces)) {}

bool SecuenciaCierre::MDIForm_Unload() {
    ErrorScope scope("Principal \\ MDIForm_Unload");
    const bool conEmpresa = !glbNombreEmpresa.isEmpty();
    if (conEmpresa) {
        intentar(e_.escribirSettings);
        if (!glbOpciones.GuardarSiempreAlCerrar && glbModificado) {
            int r = Msg::Cancel;
            intentar([&] {
                r = MsgBox(QStringLiteral("¿Desea guardar los cambios realizados en ") +
                               glbNombreEmpresa + QLatin1Char('?'),
                           Msg::YesNoCancel | Msg::Question);
            });
            if (r == Msg::Cancel) {
                if (glbColEmpl.vacia()) {
                    intentar(e_.menuSoloEmpleados);
                } else {
                    intentar(e_.habilitaMenus);
                    intentar(e_.abreFrmInicio);
                }
                return true;
            }
            if (r == Msg::No) {
                // The file is never overwritten while the engine holds it open.
                intentar([] { glbConexion.cerrar(); });
                intentar(e_.reponerRespaldo);
                intentar(e_.cerrarFormularios);
                intentar([] { ManejoFicheros::bloqueoEmpresa().soltar(); });
                return false;
            }
        }
    }
    // The saved version the open is still checking is settled before the
    // program ends (the thread that checks it must not outlive it); the
    // damage a failed copy met is offered its repair below, before the exit.
    intentar([] { ManejoFicheros::VersionGuardadaApertura::terminar(false); });
    intentar([] { glbErrores.TruncaLog(); });
    if (conEmpresa) {
        if (glbCompactar) {
            intentar(e_.compactar);
        } else {
            intentar(e_.limpiar);
        }
        intentar([] { BaseDatos::RevisarAntesDeSalir(); });
        intentar([] {
            const Utilidades::LoteRegistro lote;
            Utilidades::EscribirStrRegistro(QStringLiteral("UltimoDpto"), glbNombreEmpresa,
                                            glbUltimoDpto);
            Utilidades::EscribirStrRegistro(QStringLiteral("UltimoPie"), glbNombreEmpresa,
                                            glbUltimoPie);
            Utilidades::EscribirStrRegistro(QStringLiteral("UltimoFiltroDpto"), glbNombreEmpresa,
                                            glbUltimoFiltroDpto);
        });
    }
    intentar(e_.escribirOpciones);
    if (conEmpresa) intentar(e_.escribePrimerDia);
    intentar(e_.cerrarFormularios);
    return false;
}
