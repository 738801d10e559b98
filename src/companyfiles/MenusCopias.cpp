#include "companyfiles/MenusCopias.h"

#include "companyfiles/BackUp.h"
#include "companyfiles/BaseDatosCompactar.h"
#include "companyfiles/CausaFallo.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ManejoFicherosClave.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/VersionEmpresa.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/clsErrores.h"
#include "platform/Backup.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"
#include "platform/Disco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString kTitulo = QStringLiteral("Kavrelo");
constexpr int kAyudaCopias = 1033;
constexpr int kAyudaRestaurar = 1008;
constexpr int kErrorFecha = kvObjectError + 610;
constexpr int kErrorSinArchivo = kvObjectError + 622;

std::function<void()>& ventanaCopias() {
    static std::function<void()> f = [] {
        BackUp ventana(ventanaPropietaria());
        ventana.exec();
    };
    return f;
}

// Copies the company (its shared connection closed or open) to `destino`.
void copiarEmpresa(const QString& destino) {
    const ClaveSegura k(glbPwdEmpresa);
    const QByteArray clave = ManejoFicheros::claveParaArchivo(glbRutaEmpresa, k.bytes());
    if (glbConexion.abierta()) {
        ManejoFicheros::CopiarEmpresa(glbConexion, destino, clave);
        return;
    }
    Database db(glbRutaEmpresa, Database::SoloLectura, clave);
    ManejoFicheros::CopiarEmpresa(db, destino, clave);
}

// What failed and why, in the user's words, for a copy that could not be made.
void avisoCopiaFallida(const QString& destino, const std::exception_ptr& error) {
    int codigo = 0;
    QString detalle;
    try {
        if (error) std::rethrow_exception(error);
    } catch (const DbError& e) {
        codigo = -(e.codigoSqlite() & 0xff);
        detalle = e.descripcion();
    } catch (const KvError& e) {
        detalle = e.descripcion();
    } catch (...) {
    }
    QString causa = ManejoFicheros::CausaEscritura(destino, codigo);
    if (causa.isEmpty()) causa = detalle;
    MsgBox(QStringLiteral("No se ha podido efectuar la copia de seguridad en:\r\n") +
               QDir::toNativeSeparators(destino) +
               (causa.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + causa),
           Msg::Exclamation | Msg::HelpButton, kTitulo, kAyudaCopias);
}

// Compacts, copies and dates a copy; a failed copy is said with its reason.
bool hacerCopia(const QString& destino) {
    BaseDatos::CompactaDB(glbConexion, false); // says its own failures
    try {
        copiarEmpresa(destino);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        glbErrores.ManejoError();
        avisoCopiaFallida(destino, error);
        return false;
    }
    try {
        CopiasSeguridad::CambiaFecha(destino);
    } catch (const KvError& e) {
        // A date that cannot be set is of no consequence; a copy gone is.
        if (e.numero() != kErrorFecha) {
            avisoCopiaFallida(destino, std::current_exception());
            return false;
        }
    }
    MsgBox(QStringLiteral("Copia de seguridad efectuada"), Msg::Information, kTitulo);
    return true;
}

QString rutaCopiaRapida(const QString& nombre) {
    return ManejoFicheros::CarpetaBackUp() + QLatin1Char('/') + nombre + QStringLiteral(".kvg");
}

bool reemplazarCopiaAceptado(const QString& ruta) {
    const QFileInfo fi(ruta);
    if (!fi.exists()) return true;
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    return MsgBox(QStringLiteral("Ya existe una copia de seguridad llamada \"") +
                      fi.completeBaseName() + QStringLiteral("\", creada el ") +
                      es.toString(fi.lastModified(), QStringLiteral("dd-MMM-yyyy 'a las' HH:mm")) +
                      QStringLiteral(".\r\n¿Desea reemplazarla por una copia de ") +
                      glbNombreEmpresa + QStringLiteral("?"),
                  Msg::YesNo | Msg::Question | Msg::DefaultButton2, kTitulo) == Msg::Yes;
}

void mensajeCancelado() {
    MsgBox(QStringLiteral("Ha cancelado la operación o no ha introducido ningún nombre"),
           Msg::Information, kTitulo);
}

} // namespace

namespace Menus {

void ponerVentanaCopias(std::function<void()> mostrar) {
    ventanaCopias() = std::move(mostrar);
}

void CopiasSeguridad() {
    ErrorScope scope("Menus \\ CopiasSeguridad");
    intentar([] { EnlacesPrincipal::cerrarFormularios(); });
    if (EnlacesPrincipal::ventanasCargadas() > 1) {
        MsgBox(QStringLiteral("Quedan formularios sin cerrarse.\r\rCiérrelos antes de hacer las "
                              "copias de seguridad"),
               Msg::Information);
        return;
    }
    intentar([] { glbConexion.cerrar(); });
    glbRecuperando = true;
    intentar([] { ventanaCopias()(); });
    intentar([] { EnlacesPrincipal::secuenciaApertura(); });
    glbRecuperando = false;
}

} // namespace Menus

namespace CopiasSeguridad {

bool CaracterValido(const QString& nombre, QChar* rechazado) {
    for (const QChar c : nombre) {
        const char16_t u = c.unicode();
        const bool valido = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
                            (u >= u'a' && u <= u'z') || u == u'ñ' || u == u'Ñ' || u == u' ' ||
                            u == u'-' || u == u'_';
        if (!valido) {
            if (rechazado) *rechazado = c;
            return false;
        }
    }
    return true;
}

bool HacerCopiaRapida() {
    ErrorScope scope("BackUp \\ Command1_Click");
    EnlacesPrincipal::RelojArena reloj;
    QString nombre;
    for (;;) {
        nombre = InputBox(QStringLiteral("Introduce el nombre para la copia de seguridad"),
                          QStringLiteral("Kavrelo-Nombre de la copia de seguridad"))
                     .value_or(QString())
                     .trimmed();
        if (nombre.isEmpty()) {
            mensajeCancelado();
            return false;
        }
        QChar rechazado;
        if (!CaracterValido(nombre, &rechazado)) {
            MsgBox(QStringLiteral("Ha introducido un carácter no válido  (") + rechazado +
                       QLatin1Char(')'),
                   Msg::Information, kTitulo);
            continue;
        }
        // A copy of that name (of this company or another) is replaced only
        // when the user says so; otherwise another name is asked.
        if (reemplazarCopiaAceptado(rutaCopiaRapida(nombre))) break;
    }
    const QString carpeta = ManejoFicheros::CarpetaBackUp();
    Disco::crearCarpeta(carpeta);
    return hacerCopia(rutaCopiaRapida(nombre));
}

bool HacerCopiaCompleta() {
    ErrorScope scope("BackUp \\ Command1_Click");
    const QString ruta =
        ManejoFicheros::DialogoArchivo(true, QStringLiteral("Kavrelo - Guardar Copia de Seguridad"),
                                       QStringLiteral("Archivos de Kavrelo (*.kvg)"),
                                       QStringLiteral("*.kvg"), QStringLiteral("kvg"));
    if (ruta.isEmpty()) {
        MsgBox(
            QStringLiteral("No se ha podido efectuar la copia de seguridad.\r\nEntre otras razones "
                           "es posible que:\r\n1.- Haya cancelado la operación.\r\n2.- El "
                           "dispositivo sea de solo lectura (CD, DVD ...)   \r\n3.- No tenga los "
                           "permisos necesarios."),
            Msg::Exclamation, kTitulo);
        return false;
    }
    EnlacesPrincipal::RelojArena reloj;
    return hacerCopia(ruta);
}

void CambiaFecha(const QString& ruta) {
    ErrorScope scope("BackUp \\ CambiaFecha");
    try {
        if (!QFileInfo(ruta).isFile())
            throw KvError(kErrorSinArchivo, QStringLiteral("BackUp/CambiaFecha"),
                          QStringLiteral("No se encuentra el fichero ") + ruta +
                              QStringLiteral(" para actualizar su fecha."));
        QFile f(ruta);
        if (!f.open(QIODevice::ReadWrite) ||
            !f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime))
            throw KvError(kErrorFecha, QStringLiteral("BackUp/CambiaFecha"),
                          QStringLiteral("Fallo al actualizar la fecha del archivo"));
    } catch (...) {
        glbErrores.ManejoError();
        if (glbErrores.ErrorNumber() == kErrorSinArchivo) glbErrores.Relanzar();
        throw KvError(kErrorFecha, QStringLiteral("BackUp/CambiaFecha"),
                      QStringLiteral("Fallo al actualizar la fecha del archivo"));
    }
}

QList<Copia> ListarCopias() {
    QList<Copia> copias;
    const QDir carpeta(ManejoFicheros::CarpetaBackUp());
    const QFileInfoList archivos = carpeta.entryInfoList(
        {QStringLiteral("*.kvg"), QStringLiteral("*.kva")}, QDir::Files, QDir::Time);
    for (const QFileInfo& f : archivos)
        copias.append({f.absoluteFilePath(), f.fileName(), f.lastModified(),
                       f.fileName().right(3) == QLatin1String("kva")});
    return copias;
}

QString TextoFecha(const Copia& copia) {
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    return (copia.automatica ? QStringLiteral("Copia automática creada el ")
                             : QStringLiteral("Copia manual creada el ")) +
           es.toString(copia.fecha.date(), QStringLiteral("dd-MMM-yyyy")) +
           QStringLiteral(" a las ") + copia.fecha.time().toString(QStringLiteral("HH:mm"));
}

bool PreguntarRestaurar(const QString& rutaCopia) {
    return MsgBox(
               QStringLiteral("Se dispone a restaurar una copia de seguridad perdiendo los datos "
                              "actuales.\r\rLos datos de la empresa \"") +
                   glbNombreEmpresa +
                   QStringLiteral("\" serán sustituidos por la copia situada en:\r\n\"") +
                   rutaCopia + QStringLiteral("\"\r\r¿Está seguro? "),
               Msg::YesNo | Msg::Question | Msg::HelpButton, {}, kAyudaRestaurar) == Msg::Yes;
}

} // namespace CopiasSeguridad

namespace Varios {

namespace {

void noRestaurada() {
    MsgBox(QStringLiteral("No ha sido posible restaurar la copia de seguridad."), Msg::Exclamation,
           kTitulo);
}

void falloRestaurando() {
    MsgBox(QStringLiteral("No se ha podido restaurar la copia de seguridad."),
           Msg::Exclamation | Msg::HelpButton, {}, kAyudaCopias);
}

} // namespace

Restauracion RestaurarYa(const QString& rutaCopia) {
    ErrorScope scope("Varios \\ RestaurarYa");
    ManejoFicheros::ArchivoEmpresa copia =
        ManejoFicheros::AbrirArchivoEmpresa(rutaCopia, Database::SoloLectura);
    if (copia.estado == ManejoFicheros::ArchivoEmpresa::NoEsEmpresa) {
        noRestaurada();
        return Restauracion::Rechazada;
    }
    if (copia.estado != ManejoFicheros::ArchivoEmpresa::Abierto) {
        MsgBox(QStringLiteral("No es posible abrir el archivo de copia de seguridad."),
               Msg::Exclamation);
        return Restauracion::NoAbierta;
    }
    const ClaveSegura claveCopia(copia.clave);
    const QByteArray clave = ManejoFicheros::claveParaArchivo(rutaCopia, claveCopia.bytes());

    // The copy goes first into a work file beside the company file: the
    // chosen file may be the kept copy that is about to be overwritten.
    ManejoFicheros::ArchivoTrabajo trabajo(glbRutaEmpresa, QStringLiteral("restaurar"));
    try {
        Backup::copiarAArchivo(copia.db, trabajo.ruta(), clave);
        copia.db.cerrar();
        Database db(trabajo.ruta(), Database::LecturaEscritura, clave);
        if (!BaseDatos::ComprobarVersion(db, QString::fromUtf8(clave))) {
            noRestaurada();
            return Restauracion::Rechazada;
        }
    } catch (...) {
        glbErrores.ManejoError();
        noRestaurada();
        return Restauracion::Rechazada;
    }

    try {
        if (glbConexion.abierta()) glbConexion.cerrar();
        Disco::crearCarpeta(ManejoFicheros::CarpetaBackUp());
        const QString guardada =
            ManejoFicheros::RutaBackUp(glbNombreEmpresa, QStringLiteral("old"));
        QFile::setPermissions(guardada, QFile::ReadOwner | QFile::WriteOwner);
        ManejoFicheros::CopiarLiteral(glbRutaEmpresa, guardada);
        ManejoFicheros::ReemplazarArchivo(trabajo.ruta(), glbRutaEmpresa, clave);
    } catch (...) {
        glbErrores.ManejoError();
        falloRestaurando();
        return Restauracion::Rechazada;
    }
    MsgBox(QStringLiteral("Copia restaurada"), Msg::Information, kTitulo);
    borrarTexto(glbPwdEmpresa);
    glbPwdEmpresa = copia.clave;
    return Restauracion::Hecha;
}

bool RestaurarElegida(const QString& rutaCopia) {
    if (!CopiasSeguridad::PreguntarRestaurar(rutaCopia)) return false;
    const Restauracion r = RestaurarYa(rutaCopia);
    if (r == Restauracion::Hecha) glbModificado = true;
    return r != Restauracion::NoAbierta;
}

} // namespace Varios
