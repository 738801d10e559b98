#include "companyfiles/ManejoFicherosClave.h"

#include "companyfiles/EsperaLarga.h"
#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/VersionGuardadaApertura.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/VersionEmpresa.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <initializer_list>
#include <optional>

namespace ManejoFicheros {

namespace {

constexpr int kLargoNombrePrompt = 15;

// Opens the shared connection on `ruta` with the first key that opens it.
void reabrirConexion(const QString& ruta, std::initializer_list<const QString*> claves) {
    for (const QString* c : claves) {
        try {
            ClaveSegura k(*c);
            glbConexion.abrir(ruta, Database::LecturaEscritura, claveParaArchivo(ruta, k.bytes()));
            return;
        } catch (const DbError& e) {
            if (e.numero() != DbCodigo::ClaveIncorrecta) throw;
        }
    }
}

} // namespace

QString PedirClave(const QString& ruta) {
    const QString nombre = QFileInfo(ruta).fileName();
    const QString etiqueta = nombre.size() <= kLargoNombrePrompt
                                 ? QStringLiteral("Introduzca la contraseña de ") + nombre
                                 : QStringLiteral("Introduzca la contraseña:");
    const auto respuesta = InputBox(ruta + QStringLiteral("\n\n") + etiqueta,
                                    QStringLiteral("Solicitud de contraseña"), {}, true);
    return respuesta.value_or(QString());
}

void ArchivoEmpresa::borrarClave() {
    borrarTexto(clave);
}

ArchivoEmpresa AbrirArchivoEmpresa(const QString& ruta, Database::Modo modo,
                                   const QString& claveInicial, const QString& avisoReintento) {
    ArchivoEmpresa r;
    if (!QFileInfo(ruta).isFile()) {
        r.numero = DbCodigo::ArchivoNoEncontrado;
        r.descripcion = QStringLiteral("No se encuentra el archivo ") + ruta;
        return r;
    }
    const bool plano = BaseDatos::EsArchivoSQLite(ruta);
    if (!plano && !BaseDatos::PuedeSerEmpresaCifrada(ruta)) {
        r.estado = ArchivoEmpresa::NoEsEmpresa; // no password to ask for
        return r;
    }
    QString clave = plano ? QString() : claveInicial;
    bool preguntada = false;
    try {
        for (;;) {
            if (!plano && clave.isEmpty()) {
                clave = PedirClave(ruta);
                preguntada = true;
                if (clave.isEmpty()) {
                    r.estado = ArchivoEmpresa::Cancelado;
                    return r;
                }
            }
            try {
                ClaveSegura k(clave);
                r.db.abrir(ruta, modo, k.bytes());
                break;
            } catch (const DbError& e) {
                if (plano || e.numero() != DbCodigo::ClaveIncorrecta) throw;
                if (preguntada && !avisoReintento.isEmpty())
                    MsgBox(avisoReintento, Msg::Exclamation);
                borrarTexto(clave);
            }
        }
        if (!BaseDatos::EsquemaEmpresaValido(r.db)) {
            r.db.cerrar();
            borrarTexto(clave);
            r.estado = ArchivoEmpresa::NoEsEmpresa;
            return r;
        }
    } catch (const KvError& e) {
        borrarTexto(clave);
        r.db.cerrar();
        r.numero = e.numero();
        r.descripcion = e.descripcion();
        return r;
    }
    r.clave = clave;
    borrarTexto(clave);
    r.estado = ArchivoEmpresa::Abierto;
    return r;
}

bool EmpresaConClave() {
    return glbConexion.abierta() && !BaseDatos::EsArchivoSQLite(glbConexion.ruta());
}

namespace {

// The saved version of the company at `ruta` (closed, just written anew with
// `nueva`) gets the new key too, so that going back to it, or No at the save
// question, neither asks for the old password nor brings it back, and no
// plain copy of an encrypted company stays behind. When it holds exactly what
// the company holds (nothing changed since it was made), a copy of the new
// file serves: it is written beside it while the new file is checked
// (`copiarDesde`), and put in place once the new file is. Otherwise its own
// content is written anew with the new key. Either takes the saved version's
// place only once it has passed its check: when that fails the saved version
// stays as it was (with its old key, or none), so that No at the save
// question still brings back what was saved, and the planner is told.
class NuevaVersionGuardada {
public:
    NuevaVersionGuardada(const QString& ruta, bool alDia)
        : guardada_((VersionGuardadaApertura::terminar(), RutaVersionGuardada(ruta))),
          propia_(VersionGuardadaPropia(ruta)) {
        if (propia_ && alDia) copia_.emplace(guardada_, QStringLiteral("copia"));
    }

    // Runs on the worker thread of the replacement: a failure here is noted
    // for `poner`, never the replacement's own.
    std::function<void()> copiarDesde(const QString& nuevo) {
        if (!copia_) return {};
        return [this, nuevo] {
            try {
                CopiarAArchivoTrabajo(nuevo, copia_->ruta());
            } catch (...) {
                error_ = std::current_exception();
            }
        };
    }

    void poner(const QString& actual, const QString& nueva) {
        if (!propia_) return;
        const ClaveSegura nuevaK(nueva);
        try {
            if (copia_) {
                if (error_) std::rethrow_exception(error_);
                puntoInterrupcion(QStringLiteral("copia"));
                // A copy of the file just checked whole: it need only open.
                ReemplazarArchivo(copia_->ruta(), guardada_, nuevaK.bytes(),
                                  Comprobacion::Apertura);
                return;
            }
            const ClaveSegura actualK(actual);
            ArchivoTrabajo trabajo(guardada_, QStringLiteral("clave"));
            {
                Database version(guardada_, Database::LecturaEscritura,
                                 claveParaArchivo(guardada_, actualK.bytes()));
                ExportarEmpresa(version, trabajo.ruta(), nuevaK.bytes());
            }
            ReemplazarArchivo(trabajo.ruta(), guardada_, nuevaK.bytes());
        } catch (...) {
            manejarYSeguir();
            MsgBox(QStringLiteral("No ha podido ponerse la nueva contraseña a la versión guardada "
                                  "de la empresa:\r\n%1. %2\r\n\r\nSe conserva la versión "
                                  "guardada anterior, con la contraseña que tenía.")
                       .arg(glbErrores.ErrorNumber())
                       .arg(glbErrores.ErrorDescription()),
                   Msg::Exclamation);
        }
    }

private:
    QString guardada_;
    bool propia_;
    std::optional<ArchivoTrabajo> copia_;
    std::exception_ptr error_;
};

} // namespace

void CambiarClaveEmpresa(const QString& nueva) {
    ErrorScope scope("ManejoFicheros \\ CambiarClaveEmpresa");
    const QString ruta = glbConexion.ruta();
    const QString actual = glbPwdEmpresa;
    const bool guardadaAlDia = !glbModificado;
    glbModificado = true;
    EsperaLarga espera(QStringLiteral("Cambiando la contraseña de la empresa ..."),
                       QFileInfo(ruta).size());
    try {
        ClaveSegura nuevaK(nueva);
        puntoInterrupcion(QStringLiteral("clave"));
        // Setting, changing or removing the key: the engine writes the file
        // anew with the new key beside it (one pass, no journal of every page
        // as a re-key in place would need), then it takes the file's place.
        ArchivoTrabajo trabajo(ruta, QStringLiteral("clave"));
        ExportarEmpresa(glbConexion, trabajo.ruta(), nuevaK.bytes());
        puntoInterrupcion(QStringLiteral("clave.exportada"));
        glbConexion.cerrar();
        espera.texto(QStringLiteral("Comprobando la empresa ..."));
        NuevaVersionGuardada version(ruta, guardadaAlDia);
        ReemplazarArchivo(trabajo.ruta(), ruta, nuevaK.bytes(), Comprobacion::Rapida,
                          version.copiarDesde(trabajo.ruta()));
        glbPwdEmpresa = nueva;
        glbCompactar = true;
        espera.texto(QStringLiteral("Actualizando la versión guardada ..."));
        version.poner(actual, nueva);
        // Opening derives the new key (tenths of a second): on a worker while
        // the window is drawn; the views meet the connection once it is open.
        Database reabierta;
        espera.ejecutar([&] {
            reabierta.abrir(ruta, Database::LecturaEscritura, claveParaArchivo(ruta, nuevaK.bytes()));
        });
        glbConexion = std::move(reabierta);
        // Checked before it took the company's place: the compaction at the
        // exit need not read it all again.
        AnotarComprobada(glbConexion);
    } catch (...) {
        // The views go on with the shared connection: open it again with the
        // key that opens the file now, then pass the failure on.
        const std::exception_ptr error = std::current_exception();
        try {
            if (!glbConexion.abierta()) reabrirConexion(ruta, {&nueva, &actual});
        } catch (...) {
            manejarYSeguir();
        }
        std::rethrow_exception(error);
    }
}

bool EstablecerClave(const QString& actual, const QString& nueva1, const QString& nueva2) {
    ErrorScope scope("frmPWDEstablecer \\ cmdOK_Click");
    if (nueva1 != nueva2) {
        MsgBox(QStringLiteral("Las contraseñas no son iguales."), Msg::Information);
        return false;
    }
    if (EmpresaConClave() && actual != glbPwdEmpresa) {
        MsgBox(QStringLiteral("La contraseña actual no es válida"), Msg::Information);
        return false;
    }
    // A closing square bracket cannot stand in a password, new or current.
    if (nueva1.contains(QLatin1Char(']')) || actual.contains(QLatin1Char(']'))) {
        MsgBox(QStringLiteral("La contraseña no puede contener el carácter \"]\"."),
               Msg::Information);
        return false;
    }
    try {
        CambiarClaveEmpresa(nueva1);
        return true;
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Excepción nº: %1.%2")
                   .arg(glbErrores.ErrorNumber())
                   .arg(glbErrores.ErrorDescription()),
               Msg::Exclamation | Msg::HelpButton, {}, 1033);
        return false;
    }
}

} // namespace ManejoFicheros
