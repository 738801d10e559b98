#include "companyfiles/ManejoFicherosClave.h"

#include "companyfiles/ManejoFicherosCopias.h"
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

// Writes a copy of the open company into `destino` encrypted with `clave`
// (plain when empty), through the engine's export.
void exportarConClave(Database& db, const QString& destino, const QByteArray& clave) {
    // The connection was opened without the create flag, which ATTACH
    // inherits: the new file must exist (empty) beforehand.
    {
        QFile nuevo(destino);
        if (!nuevo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw KvError(75, QStringLiteral("ManejoFicheros"),
                          QStringLiteral("No se puede crear ") + destino);
    }
    Statement adjuntar = db.prepare("ATTACH DATABASE ? AS nueva KEY ?");
    adjuntar.bind(1, destino);
    // An empty text (not Null, which would reuse the main key) means no key.
    if (clave.isEmpty())
        adjuntar.bind(2, QString(QLatin1String("")));
    else
        adjuntar.bind(2, clave);
    adjuntar.exec();
    try {
        db.exec("SELECT sqlcipher_export('nueva')");
        const int version = db.valor("PRAGMA main.user_version").toInt();
        db.exec(QStringLiteral("PRAGMA nueva.user_version = %1").arg(version));
    } catch (...) {
        try {
            db.exec("DETACH DATABASE nueva");
        } catch (...) {
        }
        throw;
    }
    db.exec("DETACH DATABASE nueva");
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

void CambiarClaveEmpresa(const QString& nueva) {
    ErrorScope scope("ManejoFicheros \\ CambiarClaveEmpresa");
    const QString ruta = glbConexion.ruta();
    const bool cifrada = !BaseDatos::EsArchivoSQLite(ruta);
    const QString actual = glbPwdEmpresa;
    glbModificado = true;
    try {
        ClaveSegura nuevaK(nueva);
        puntoInterrupcion(QStringLiteral("clave"));
        if (cifrada && !nueva.isEmpty()) {
            // One key for another: the engine re-encrypts the file in place,
            // in one transaction.
            glbConexion.cambiarClave(nuevaK.bytes());
            glbConexion.abrir(ruta, Database::LecturaEscritura, nuevaK.bytes());
        } else if (cifrada || !nueva.isEmpty()) {
            // Encrypting a plain file or decrypting one: export into a new
            // file beside it, then put that file in its place.
            ArchivoTrabajo trabajo(ruta, QStringLiteral("clave"));
            exportarConClave(glbConexion, trabajo.ruta(), nuevaK.bytes());
            puntoInterrupcion(QStringLiteral("clave.exportada"));
            glbConexion.cerrar();
            ReemplazarArchivo(trabajo.ruta(), ruta, nuevaK.bytes());
            glbConexion.abrir(ruta, Database::LecturaEscritura, nuevaK.bytes());
        }
        glbPwdEmpresa = nueva;
        glbCompactar = true;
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
