#include "companyfiles/MenusAbrir.h"

#include "companyfiles/BaseDatosCompactar.h"
#include "companyfiles/CausaFallo.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/MenusRecientes.h"
#include "companyfiles/MenusRespaldo.h"
#include "companyfiles/VersionEmpresa.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesRegistro.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"

#include <QFileInfo>

namespace Menus {

namespace {

enum class Cierre { Hecho, Cancelado, VentanasAbiertas };

// Keeps the company's changes as they are: the first day shown, the options
// as the saved ones, and the compaction when one is pending.
void conservarCambios() {
    EscribePrimerDia();
    glbOpcionesGuardadas = glbOpciones;
    if (glbCompactar) BaseDatos::CompactaDB(glbConexion, false);
}

// Closes the open company before another one is opened or created. `respuesta`
// receives the answer of the save question (0 when none was asked).
Cierre cerrarEmpresa(bool hayEmpresa, const QString& nombre, int& respuesta) {
    respuesta = 0;
    EnlacesPrincipal::cerrarFormularios();
    if (hayEmpresa) {
        ManejoFicheros::EscribirUltimosValores(nombre);
        if (glbOpciones.GuardarSiempreAlCerrar) {
            conservarCambios();
        } else if (glbModificado) {
            respuesta = MsgBox(QStringLiteral("¿Desea guardar los cambios realizados en ") +
                                   nombre + QLatin1Char('?'),
                               Msg::YesNoCancel | Msg::Question);
            if (respuesta == Msg::Cancel) return Cierre::Cancelado;
            if (respuesta == Msg::Yes) conservarCambios();
        }
    }
    if (EnlacesPrincipal::ventanasCargadas() > 1) {
        MsgBox(
            QStringLiteral("Quedan formularios sin cerrarse.\r\rCiérrelos antes de abrir la nueva "
                           "empresa"),
            Msg::Information);
        return Cierre::VentanasAbiertas;
    }
    return Cierre::Hecho;
}

// Puts the old company back to its saved version when the user said No.
void descartarCambios(int respuesta, const QString& rutaVieja, const QString& claveVieja) {
    if (glbOpciones.GuardarSiempreAlCerrar || respuesta != Msg::No) return;
    ReponerRespaldo(rutaVieja, claveVieja);
    glbOpciones = glbOpcionesGuardadas;
}

// After a failed open: the recent files and the last company are as they
// were (the failed file is not entered), and the company that was open is
// opened again.
void volverALaAnterior(const QStringList& recientes, const QString& ultima,
                       const QString& rutaVieja, const QString& claveVieja) {
    if (!rutaVieja.isEmpty() && ManejoFicheros::ExisteArchivo(rutaVieja)) {
        glbRutaEmpresa = rutaVieja;
        glbNombreEmpresa = ManejoFicheros::NombreSinExtension(rutaVieja);
        Utilidades::EscribirEmpresa();
        EscribirListaMRU(recientes);
        glbPwdEmpresa = claveVieja;
        EnlacesPrincipal::secuenciaApertura();
    } else {
        EscribirListaMRU(recientes);
        Utilidades::EscribirRutaRegistro(QStringLiteral("General"), QStringLiteral("Empresa"),
                                         ultima);
    }
}

// After a file refused as not convertible: no company is open and none is
// the last one; the recent files are as they were.
void quedarSinEmpresa(const QStringList& recientes) {
    EscribirListaMRU(recientes);
    Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"),
                                    QString());
}

} // namespace

void AbreEmpresa() {
    ErrorScope scope("Menus \\ AbreEmpresa");
    try {
        Abrir(ManejoFicheros::DialogoArchivo(false, QStringLiteral("Abrir Empresa"),
                                             QStringLiteral("Empresas (*.kvn)"),
                                             QStringLiteral("*.kvn"), QStringLiteral("kvn")));
    } catch (...) {
        manejarYSeguir();
    }
}

qint16 Abrir(const QString& ruta) {
    ErrorScope scope("Menus \\ Abrir");
    qint16 resultado = AbrirHecho;
    const QString rutaVieja = glbRutaEmpresa;
    const QString nombreViejo = glbNombreEmpresa;
    QString claveVieja = glbPwdEmpresa;
    int respuesta = 0;
    try {
        if (ManejoFicheros::MismoArchivo(ruta, glbRutaEmpresa) && glbConexion.abierta()) {
            MsgBox(QStringLiteral("La empresa seleccionada ya está abierta"), Msg::Information);
            if (EnlacesPrincipal::ventanasCargadas() <= 1) {
                if (EnlacesPrincipal::numEmpleados() == 0) {
                    EnlacesPrincipal::menuSoloEmpleados();
                } else {
                    EnlacesPrincipal::habilitaMenus();
                    EnlacesPrincipal::abreFrmInicio();
                }
            }
            borrarTexto(claveVieja);
            return AbrirYaAbierta;
        }
        if (ruta.isEmpty()) {
            borrarTexto(claveVieja);
            return AbrirVacio;
        }
        // A file that cannot be opened is told apart, and refused, before
        // anything of the open company is closed.
        if (!ManejoFicheros::ExisteArchivo(ruta)) {
            MsgBox(QStringLiteral("La empresa ") + ruta +
                       QStringLiteral("\r\nya no existe o ha sido cambiada de carpeta."),
                   Msg::Information);
            borrarTexto(claveVieja);
            return AbrirNoExiste;
        }
        const QFileInfo fi(ruta);
        if (fi.isReadable() && !fi.isWritable()) {
            MsgBox(
                QStringLiteral("El archivo ") + ruta +
                    QStringLiteral("  es de \"sólo lectura\".\r\nCambie dicha propiedad antes de "
                                   "abrir la empresa."),
                Msg::Information);
            borrarTexto(claveVieja);
            return AbrirSoloLectura;
        }
        bool noEsEmpresa = false;
        const QString causa = ManejoFicheros::CausaApertura(ruta, &noEsEmpresa);
        if (noEsEmpresa) {
            BaseDatos::AvisoNoConvertible(ruta);
            borrarTexto(claveVieja);
            return AbrirSoloLectura;
        }
        if (!causa.isEmpty()) {
            MsgBox(QStringLiteral("No se puede abrir la empresa.\r\n") + causa, Msg::Information);
            borrarTexto(claveVieja);
            return AbrirSoloLectura;
        }
        if (cerrarEmpresa(!rutaVieja.isEmpty(), nombreViejo, respuesta) != Cierre::Hecho) {
            borrarTexto(claveVieja);
            return AbrirHecho;
        }
    } catch (...) {
        manejarYSeguir();
        resultado = AbrirError;
    }
    const auto paso = [&](auto&& f) {
        if (!intentar(f)) resultado = AbrirError;
    };
    const QStringList recientes = LeeMRU();
    const QString ultima =
        Utilidades::LeerStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"));
    paso([&] {
        glbRutaEmpresa = ruta;
        glbNombreEmpresa = ManejoFicheros::NombreSinExtension(ruta);
    });
    paso([] { Utilidades::EscribirEmpresa(); });
    paso([] { glbConexion.cerrar(); });
    paso([&] { descartarCambios(respuesta, rutaVieja, claveVieja); });
    paso([] { ManejoFicheros::DesconectarEmpresa(); });
    borrarTexto(glbPwdEmpresa);
    BaseDatos::TomarRechazoApertura();
    paso([] { EnlacesPrincipal::secuenciaApertura(); });
    if (BaseDatos::TomarRechazoApertura())
        paso([&] { quedarSinEmpresa(recientes); });
    else if (!glbConexion.abierta())
        paso([&] { volverALaAnterior(recientes, ultima, rutaVieja, claveVieja); });
    borrarTexto(claveVieja);
    return resultado;
}

void NuevaEmpresa() {
    ErrorScope scope("Menus \\ NuevaEmpresa");
    QString claveVieja;
    try {
        const QString ruta = ManejoFicheros::DialogoArchivo(
            true, QStringLiteral("Nueva Empresa"), QStringLiteral("Empresas (*.kvn)"),
            QStringLiteral("*.kvn"), QStringLiteral("kvn"));
        if (ruta.isEmpty()) return;
        // The open company's own file, by whatever path, is never made anew.
        if (ManejoFicheros::MismoArchivo(ruta, glbRutaEmpresa)) {
            MsgBox(QStringLiteral("No es posible seleccionar la empresa abierta actualmente."),
                   Msg::Information);
            return;
        }
        int respuesta = 0;
        if (cerrarEmpresa(!glbNombreEmpresa.isEmpty(), glbNombreEmpresa, respuesta) !=
            Cierre::Hecho)
            return;
        if (!ManejoFicheros::CrearKVN(ruta)) {
            MsgBox(
                QStringLiteral("No se ha podido crear una nueva empresa.\rEs posible que la ruta "
                               "especificada no sea válida o esté protegida contra escritura"),
                Msg::Exclamation);
            return;
        }
        const QString rutaVieja = glbRutaEmpresa;
        claveVieja = glbPwdEmpresa;
        glbRutaEmpresa = ruta;
        glbNombreEmpresa = ManejoFicheros::NombreSinExtension(ruta);
        borrarTexto(glbPwdEmpresa);
        Utilidades::EscribirEmpresa();
        ManejoFicheros::DesconectarEmpresa();
        EnlacesPrincipal::secuenciaApertura();
        descartarCambios(respuesta, rutaVieja, claveVieja);
    } catch (...) {
        manejarYSeguir();
    }
    borrarTexto(claveVieja);
}

} // namespace Menus
