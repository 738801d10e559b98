#include "mainwindow/EstadoSinEmpresa.h"

#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/MenusEstados.h"
#include "companyfiles/VersionGuardadaApertura.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesRegistro.h"
#include "core/clsErrores.h"
#include "mainwindow/IMarcoPrincipal.h"

namespace EstadoSinEmpresa {

void PrincipalVacio(IMarcoPrincipal& marco) {
    ErrorScope scope("Principal \\ PrincipalVacio");
    intentar([&] { marco.mostrar(); });
    glbRutaEmpresa.clear();
    glbNombreEmpresa.clear();
    intentar([&] { marco.ponerTitulo(QStringLiteral("Kavrelo")); });
    intentar([] { Utilidades::EscribirEmpresa(); });
    // The recent-files items stay as the open sequence filled them (entry 0,
    // the company opened last, is never among them).
    intentar([] { Menus::MenuNada(); });
    intentar([&] { marco.textoEstado(QString()); });
    glbColEmpl.Clear();
    glbColApodos.Clear();
    glbColIncid.Clear();
    intentar([] { ManejoFicheros::VersionGuardadaApertura::terminar(false); });
    intentar([] { glbConexion.cerrar(); });
    intentar([] { ManejoFicheros::bloqueoEmpresa().soltar(); });
    borrarTexto(glbPwdEmpresa);
}

} // namespace EstadoSinEmpresa
