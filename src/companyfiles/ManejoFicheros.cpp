#include "companyfiles/ManejoFicheros.h"

#include "companyfiles/BaseDatosCompactar.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/MenusRespaldo.h"
#include "companyfiles/RegistroDestinos.h"
#include "companyfiles/RevisionDano.h"
#include "companyfiles/VersionGuardadaApertura.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesCarpetas.h"
#include "core/UtilidadesRegistro.h"
#include "core/clsErrores.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace ManejoFicheros {

namespace {

const QString kSeccionVersiones = QStringLiteral("VersionGuardada");

QByteArray claveEmpresa() {
    return ClaveSegura(glbPwdEmpresa).bytes();
}

// Copies the open company to `destino`, checked at `nivel` before it takes
// its place; false (logged) when it failed, `danada` set when the copy failed
// its check.
bool copiarEmpresaA(const QString& destino, Comprobacion nivel = Comprobacion::Apertura,
                    bool* danada = nullptr) {
    try {
        QByteArray clave = claveEmpresa();
        CopiarEmpresa(glbConexion, destino, clave, nivel);
        clave.fill('\0');
        return true;
    } catch (const DbError& e) {
        if (danada) *danada = BaseDatos::esDano(e);
        manejarYSeguir();
        return false;
    } catch (...) {
        manejarYSeguir();
        return false;
    }
}

void noGuardado() {
    MsgBox(QStringLiteral("No han podido guardarse los datos en la ubicación especificada."),
           Msg::Exclamation);
}

} // namespace

QString RutaPlantilla() {
    return Utilidades::TrayectoriaApp() + QStringLiteral("/Plantilla.bdm");
}

QString RutaVersionGuardada(const QString& rutaEmpresa) {
    const QString nombre = NombreSinExtension(rutaEmpresa);
    // The name's own saved version belongs to the first file of that name
    // that made one (older saved versions are found there); another file of
    // the same name, in another folder, keeps its own beside it, so that
    // neither ever replaces the other's.
    const QString origen = Utilidades::LeerStrRegistro(kSeccionVersiones, nombre);
    if (origen.isEmpty() || MismoArchivo(origen, rutaEmpresa))
        return RutaBackUp(nombre, QStringLiteral("lvn"));
    const QByteArray ruta = QDir::cleanPath(QFileInfo(rutaEmpresa).absoluteFilePath()).toUtf8();
    const QString marca = QString::fromLatin1(
        QCryptographicHash::hash(ruta, QCryptographicHash::Sha256).toHex().left(16));
    return RutaBackUp(nombre + QLatin1Char('~') + marca, QStringLiteral("lvn"));
}

bool VersionGuardadaPropia(const QString& rutaEmpresa) {
    const QString guardada = RutaVersionGuardada(rutaEmpresa);
    if (!ExisteArchivo(guardada)) return false;
    if (guardada != RutaBackUp(NombreSinExtension(rutaEmpresa), QStringLiteral("lvn")))
        return true; // named after this very file
    const QString origen =
        Utilidades::LeerStrRegistro(kSeccionVersiones, NombreSinExtension(rutaEmpresa));
    return MismoArchivo(origen, rutaEmpresa);
}

bool CrearKVN(const QString& ruta) {
    ErrorScope scope("ManejoFicheros \\ CrearKVN");
    try {
        const QString plantilla = RutaPlantilla();
        if (!QFile::exists(plantilla)) {
            MsgBox(QStringLiteral("Kavrelo no encuentra el archivo:\r\n") + plantilla,
                   Msg::Information);
            return false;
        }
        if (BloqueoEmpresa::ocupadoPorOtro(ruta)) return false;
        try {
            CopiarArchivoCerrado(plantilla, ruta, {});
        } catch (...) {
            manejarYSeguir();
            return false;
        }
        // A normal, writable file whatever the template's attributes were.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther);
        return true;
    } catch (...) {
        manejarYSeguir();
        glbErrores.Relanzar();
    }
}

void DesconectarEmpresa() {
    // The copy the open is still checking takes the saved version's place
    // once it passes; one that fails leaves it, without its message now that
    // the company goes.
    VersionGuardadaApertura::terminar(false);
    glbConexion.cerrar();
    bloqueoEmpresa().soltar();
}

bool CopiarVersionGuardadaAlAbrir() {
    ErrorScope scope("ManejoFicheros \\ CopiarVersionGuardadaAlAbrir");
    const QString nombre = NombreSinExtension(glbRutaEmpresa);
    const QString guardada = RutaVersionGuardada(glbRutaEmpresa);
    const bool delNombre = guardada == RutaBackUp(nombre, QStringLiteral("lvn"));
    // The name's own: recorded as this file's once the copy is in place; one
    // that belonged to nobody stays so while it is being replaced.
    if (delNombre &&
        !MismoArchivo(Utilidades::LeerStrRegistro(kSeccionVersiones, nombre), glbRutaEmpresa)) {
        Utilidades::EscribirRutaRegistro(kSeccionVersiones, nombre, QString());
    }
    try {
        QByteArray clave = claveParaArchivo(glbConexion.ruta(), claveEmpresa());
        std::unique_ptr<ArchivoTrabajo> trabajo = CopiarEmpresaATrabajo(glbConexion, guardada, clave);
        const QString empresa = QFileInfo(glbRutaEmpresa).absoluteFilePath();
        VersionGuardadaApertura::empezar(std::move(trabajo), guardada, clave, [=] {
            if (!delNombre) return;
            Utilidades::EscribirRutaRegistro(kSeccionVersiones, nombre, empresa);
        });
        clave.fill('\0');
        return true;
    } catch (...) {
        manejarYSeguir();
        return false;
    }
}

bool CopiarVersionGuardada(bool comprobar, bool* danada) {
    ErrorScope scope("ManejoFicheros \\ CopiarVersionGuardada");
    if (danada) *danada = false;
    // The open's copy first (this copy, checked in turn, tells what fails).
    VersionGuardadaApertura::terminar(false);
    // The page-by-page copy holds whatever damage the company's file has:
    // checked, it never replaces a sound saved version with a damaged one.
    const Comprobacion nivel = comprobar ? Comprobacion::Rapida : Comprobacion::Apertura;
    const QString nombre = NombreSinExtension(glbRutaEmpresa);
    const QString guardada = RutaVersionGuardada(glbRutaEmpresa);
    if (guardada != RutaBackUp(nombre, QStringLiteral("lvn")))
        return copiarEmpresaA(guardada, nivel, danada); // named after this very file
    // The name's own: recorded as this file's once the copy is in place; one
    // that belonged to nobody stays so while it is being replaced.
    if (!MismoArchivo(Utilidades::LeerStrRegistro(kSeccionVersiones, nombre), glbRutaEmpresa)) {
        Utilidades::EscribirRutaRegistro(kSeccionVersiones, nombre, QString());
    }
    if (!copiarEmpresaA(guardada, nivel, danada)) return false;
    Utilidades::EscribirRutaRegistro(kSeccionVersiones, nombre,
                                     QFileInfo(glbRutaEmpresa).absoluteFilePath());
    return true;
}

bool CopiaAutomatica() {
    ErrorScope scope("ManejoFicheros \\ CopiaAutomatica");
    const QString fecha =
        QLocale(QLocale::Spanish, QLocale::Spain)
            .toString(QDateTime::currentDateTime(), QStringLiteral("ddMMMyyyy_HHmm"))
            .remove(QLatin1Char('.'));
    return copiarEmpresaA(RutaBackUp(NombreSinExtension(glbRutaEmpresa) + QLatin1Char('_') + fecha,
                                     QStringLiteral("kva")));
}

void EscribirUltimosValores(const QString& nombreEmpresa) {
    const Utilidades::LoteRegistro lote;
    Utilidades::EscribirStrRegistro(QStringLiteral("UltimoDpto"), nombreEmpresa, glbUltimoDpto);
    Utilidades::EscribirStrRegistro(QStringLiteral("UltimoPie"), nombreEmpresa, glbUltimoPie);
    Utilidades::EscribirStrRegistro(QStringLiteral("UltimoFiltroDpto"), nombreEmpresa,
                                    glbUltimoFiltroDpto);
}

void GuardarMDB() {
    ErrorScope scope("ManejoFicheros \\ GuardarMDB");
    try {
        glbOpcionesGuardadas = glbOpciones;
        EscribirUltimosValores(glbNombreEmpresa);
        bool danada = false;
        if (CopiarVersionGuardada(true, &danada)) {
            glbModificado = false;
        } else {
            // The saved version stays as it was; a damaged company is
            // offered its repair.
            MsgBox(QStringLiteral("No ha podido guardarse el respaldo de la base de datos."),
                   Msg::Exclamation);
            if (danada) BaseDatos::RevisarDanoEmpresa();
        }
    } catch (...) {
        manejarYSeguir();
        glbErrores.Relanzar();
    }
}

void GuardarComo() {
    ErrorScope scope("ManejoFicheros \\ GuardarComo");
    try {
        const QString rutaVieja = glbRutaEmpresa;
        const QString ruta = DialogoArchivo(true, QStringLiteral("Guardar como"),
                                            QStringLiteral("Empresas de Kavrelo (*.kvn)"),
                                            QStringLiteral("*.kvn"), QStringLiteral("kvn"));
        if (ruta.isEmpty()) return;
        VersionGuardadaApertura::terminar(false);
        // The open company's own file cannot take its copy: renaming over a
        // file in use would lose what is written to it afterwards.
        if (MismoArchivo(ruta, rutaVieja)) {
            MsgBox(QStringLiteral("No es posible seleccionar la empresa abierta actualmente."),
                   Msg::Information);
            return;
        }
        // From here on a run killed half-way is finished by the next start:
        // what it left in the target folder goes (the lock of the probe
        // below too), and the settings name the new file once it is in place.
        EmpezarGuardarComo(rutaVieja, ruta);
        if (BloqueoEmpresa::ocupadoPorOtro(ruta)) {
            TerminarGuardarComo();
            noGuardado();
            return;
        }
        if (!copiarEmpresaA(ruta)) {
            TerminarGuardarComo();
            noGuardado();
            return;
        }
        puntoInterrupcion(QStringLiteral("guardarcomo"));
        const QString nombreViejo = glbNombreEmpresa;
        DesconectarEmpresa();
        glbRutaEmpresa = ruta;
        glbNombreEmpresa = NombreSinExtension(ruta);
        // The new file holds all the work: the settings name it at once.
        Utilidades::EscribirEmpresa();
        TerminarGuardarComo();
        try {
            ClaveSegura clave(glbPwdEmpresa);
            if (!bloqueoEmpresa().tomar(ruta))
                throw KvError(75, QStringLiteral("GuardarComo"),
                              QStringLiteral("Otro programa tiene abierto ") + ruta);
            glbConexion.abrir(ruta, Database::LecturaEscritura,
                              claveParaArchivo(ruta, clave.bytes()));
        } catch (...) {
            // Back to the old file, which still holds everything.
            glbErrores.ManejoError();
            glbRutaEmpresa = rutaVieja;
            glbNombreEmpresa = nombreViejo;
            Utilidades::EscribirEmpresa();
            bloqueoEmpresa().tomar(rutaVieja);
            ClaveSegura clave(glbPwdEmpresa);
            glbConexion.abrir(rutaVieja, Database::LecturaEscritura,
                              claveParaArchivo(rutaVieja, clave.bytes()));
            glbErrores.Relanzar();
        }
        glbOpcionesGuardadas = glbOpciones;
        // The new file counts as saved. Its saved version comes with the next
        // save or the next open; one left under the new name by another
        // company is not its own, so it never comes back over the copy.
        glbModificado = false;
        if (VersionGuardadaPropia(rutaVieja)) {
            intentar([&] {
                ClaveSegura clave(glbPwdEmpresa);
                CopiarArchivoCerrado(RutaVersionGuardada(rutaVieja), rutaVieja, clave.bytes());
            });
        }
        EnlacesPrincipal::titulo(QStringLiteral("Kavrelo - (Guardado como ") + glbNombreEmpresa +
                                 QLatin1Char(')'));
    } catch (...) {
        manejarYSeguir();
        glbErrores.Relanzar();
    }
}

void Recuperar() {
    ErrorScope scope("ManejoFicheros \\ Recuperar");
    try {
        if (MsgBox(QStringLiteral("¿Desea sobreescribir los datos actuales con los de la última "
                                  "versión guardada?"),
                   Msg::YesNo | Msg::Question) != Msg::Yes)
            return;
        EnlacesPrincipal::cerrarFormularios();
        QString clave = glbPwdEmpresa;
        borrarTexto(glbPwdEmpresa);
        Utilidades::EscribirEmpresa();
        glbOpciones = glbOpcionesGuardadas;
        DesconectarEmpresa();
        Menus::ReponerRespaldo(glbRutaEmpresa, clave);
        borrarTexto(clave);
        glbRecuperando = true;
        EnlacesPrincipal::secuenciaApertura();
        glbRecuperando = false;
        // Without a saved version the company reopens unchanged and counts as
        // saved all the same; its saved version comes with the next save or open.
        glbModificado = false;
    } catch (...) {
        glbRecuperando = false;
        manejarYSeguir();
        glbErrores.Relanzar();
    }
}

} // namespace ManejoFicheros
