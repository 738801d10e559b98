#include "mainwindow/SecuenciaCierre.h"

#include "companyfiles/BaseDatosCompactar.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/MenusEstados.h"
#include "companyfiles/MenusRespaldo.h"
#include "companyfiles/MenusSettings.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesRegistro.h"
#include "core/UtilidadesVentanas.h"
#include "core/clsErrores.h"
#include "database/LimpiezaEmpresa.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Mensajes.h"

namespace {
template <typename F> void llamar(const F& f) {
    intentar([&] {
        if (f) f();
    });
}
} // namespace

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
        llamar(e_.escribirSettings);
        if (!glbOpciones.GuardarSiempreAlCerrar && glbModificado) {
            int r = Msg::Cancel;
            intentar([&] {
                r = MsgBox(QStringLiteral("¿Desea guardar los cambios realizados en ") +
                               glbNombreEmpresa + QLatin1Char('?'),
                           Msg::YesNoCancel | Msg::Question);
            });
            if (r == Msg::Cancel) {
                if (glbColEmpl.vacia()) {
                    llamar(e_.menuSoloEmpleados);
                } else {
                    llamar(e_.habilitaMenus);
                    llamar(e_.abreFrmInicio);
                }
                return true;
            }
            if (r == Msg::No) {
                // The file is never overwritten while the engine holds it open.
                intentar([] { glbConexion.cerrar(); });
                if (e_.reponerRespaldo) intentar([&] { e_.reponerRespaldo(); });
                llamar(e_.cerrarFormularios);
                intentar([] { ManejoFicheros::bloqueoEmpresa().soltar(); });
                return false;
            }
        }
    }
    intentar([] { glbErrores.TruncaLog(); });
    if (conEmpresa) {
        if (glbCompactar) {
            if (e_.compactar) intentar([&] { e_.compactar(); });
        } else {
            llamar(e_.limpiar);
        }
        intentar([] {
            Utilidades::EscribirStrRegistro(QStringLiteral("UltimoDpto"), glbNombreEmpresa,
                                            glbUltimoDpto);
            Utilidades::EscribirStrRegistro(QStringLiteral("UltimoPie"), glbNombreEmpresa,
                                            glbUltimoPie);
            Utilidades::EscribirStrRegistro(QStringLiteral("UltimoFiltroDpto"), glbNombreEmpresa,
                                            glbUltimoFiltroDpto);
        });
    }
    llamar(e_.escribirOpciones);
    if (conEmpresa) llamar(e_.escribePrimerDia);
    llamar(e_.cerrarFormularios);
    return false;
}
