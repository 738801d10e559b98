#include "mainwindow/ConexionEmpresa.h"

#include "companyfiles/ManejoFicherosClave.h"
#include "companyfiles/CausaFallo.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/MenusRecientes.h"
#include "companyfiles/VersionEmpresa.h"
#include "core/Globales.h"
#include "core/UtilidadesLanzar.h"
#include "core/UtilidadesRegistro.h"
#include "core/VersionPrograma.h"
#include "core/clsErrores.h"
#include "mainwindow/EstadoSinEmpresa.h"
#include "mainwindow/IMarcoPrincipal.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"

#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

namespace {

const QString Salto = QStringLiteral("\n");

ConexionEmpresa::PedirClave& pedirClave() {
    static ConexionEmpresa::PedirClave f;
    return f;
}

QString preguntarClave(const QString& ruta) {
    return pedirClave() ? pedirClave()(ruta) : ManejoFicheros::PedirClave(ruta);
}

} // namespace

namespace ConexionEmpresa {

Condicion condicionDe(int numero, int codigoSqlite) {
    switch (codigoSqlite & 0xff) {
    case SQLITE_NOTADB:
        return Condicion::ClaveIncorrecta;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Condicion::EnUsoExclusivo;
    case SQLITE_CORRUPT:
        return Condicion::NoValido;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
        return Condicion::SinPermiso;
    default:
        break;
    }
    if (numero == DbCodigo::ClaveIncorrecta) return Condicion::ClaveIncorrecta;
    if (numero == DbCodigo::FormatoNoReconocido) return Condicion::NoValido;
    return Condicion::Otra;
}

QString textoEnUso(const QString& ruta) {
    return QStringLiteral("Error SQLState:3006") + Salto + Salto + QStringLiteral("El archivo '") +
           ruta + QStringLiteral("'") + Salto +
           QStringLiteral("no puede ser usado en este momento por Kavrelo, por haber sido "
                          "abierto en modo exclusivo por otro usuario.");
}

QString textoNoValido(const QString& ruta) {
    return QStringLiteral("El archivo ") + ruta + Salto +
           QStringLiteral("no parece ser un archivo válido de Kavrelo ") +
           QString::number(VersionPrograma::Mayor) + QLatin1Char('.') +
           QString::number(VersionPrograma::Menor) + Salto + Salto +
           QStringLiteral("Es posible que el archivo esté dañado o que haya sido manipulado "
                          "por otro programa.") +
           Salto + Salto +
           QStringLiteral("Para una posible solución póngase en contacto con nosotros desde ") +
           Utilidades::DireccionWeb(1);
}

QString textoSinPermiso(const QString& ruta) {
    return QStringLiteral(" Necesita permiso para abrir el archivo:") + Salto + ruta;
}

QString textoBloqueada(const QString& ruta) {
    return QStringLiteral("Otro programa ha puesto la base de datos ") + ruta +
           QStringLiteral(" en un estado que impide que se abra o se bloquee.");
}

QString textoSinConexion(const QString& ruta, int numero, const QString& descripcion) {
    QString t;
    if (numero != 0)
        t = QStringLiteral("Error ") + QString::number(numero) + Salto + descripcion + Salto +
            Salto;
    return t + QStringLiteral("No ha sido posible establecer una conexión con:") + Salto + ruta;
}

bool noPuedeSerEmpresa(const QString& ruta) {
    if (BaseDatos::EsArchivoSQLite(ruta)) return false;
    const qint64 tam = QFileInfo(ruta).size();
    return tam < 512 || tam % 512 != 0;
}

void ponerPedirClave(PedirClave f) {
    pedirClave() = std::move(f);
}

bool AbrirConexionEmpresa(IMarcoPrincipal& marco) {
    ErrorScope scope("Principal \\ AbrirConexionEmpresa");
    const QString ruta = glbRutaEmpresa;
    QString clave = glbPwdEmpresa;
    int avisos = 0; // prompts shown
    int numero = 0;
    QString descripcion;
    bool conMensaje = false;
    Database db;
    for (;;) {
        numero = 0;
        descripcion.clear();
        Condicion c = Condicion::Otra;
        try {
            // A file that cannot be read, a read-only file or a folder that
            // cannot be written are said as such.
            if (const QString causa = ManejoFicheros::CausaPermisos(ruta); !causa.isEmpty()) {
                MsgBox(QStringLiteral("No se puede abrir la empresa.") + Salto + causa,
                       Msg::Information);
                conMensaje = true;
                break;
            }
            // The company is ours alone from here on: no other program opens
            // it while it is open here.
            if (!ManejoFicheros::bloqueoEmpresa().tomar(ruta)) {
                MsgBox(textoBloqueada(ruta), Msg::Information);
                conMensaje = true;
                break;
            }
            if (noPuedeSerEmpresa(ruta)) {
                c = Condicion::NoValido;
            } else {
                ClaveSegura k(clave);
                db.abrir(ruta, Database::LecturaEscritura,
                         ManejoFicheros::claveParaArchivo(ruta, k.bytes()));
                borrarTexto(glbPwdEmpresa);
                glbPwdEmpresa = clave;
                borrarTexto(clave);
                glbConexion = std::move(db);
                // What killed runs left beside it, in the backup folder and
                // in the splits' folder (a half-written copy as large as the
                // company) goes now.
                ManejoFicheros::BorrarTrabajosHuerfanos(ruta);
                return true;
            }
        } catch (const DbError& e) {
            numero = e.numero();
            descripcion = e.descripcion();
            c = condicionDe(e.numero(), e.codigoSqlite());
        } catch (const KvError& e) {
            numero = e.numero();
            descripcion = e.descripcion();
        } catch (...) {
            numero = 0;
        }
        if (c == Condicion::ClaveIncorrecta) {
            if (avisos >= 1)
                MsgBox(QStringLiteral("No es una contraseña válida"), Msg::Exclamation);
            borrarTexto(clave);
            clave = preguntarClave(ruta);
            ++avisos;
            if (!clave.isEmpty()) continue;
            numero = 0; // the prompt leaves no error behind
            break;
        }
        switch (c) {
        case Condicion::EnUsoExclusivo:
            MsgBox(textoEnUso(ruta), Msg::Information);
            conMensaje = true;
            break;
        case Condicion::Bloqueada:
            MsgBox(textoBloqueada(ruta), Msg::Information);
            conMensaje = true;
            break;
        case Condicion::NoValido:
            MsgBox(textoNoValido(ruta), Msg::Critical);
            conMensaje = true;
            break;
        case Condicion::SinPermiso:
            MsgBox(textoSinPermiso(ruta), Msg::Critical);
            conMensaje = true;
            break;
        default:
            break;
        }
        break;
    }
    borrarTexto(clave);
    if (!conMensaje) {
        intentar([&] {
            MsgBox(textoSinConexion(ruta, numero, descripcion), Msg::Information | Msg::HelpButton,
                   {}, 1033);
        });
        glbRutaEmpresa.clear();
        glbNombreEmpresa.clear();
        intentar([&] { marco.ponerTitulo(QStringLiteral("Kavrelo")); });
        intentar([] { Menus::QuitarPrimerMRU(0); });
        intentar([] { Utilidades::EscribirEmpresa(); });
    }
    EstadoSinEmpresa::PrincipalVacio(marco);
    return false;
}

} // namespace ConexionEmpresa
