#include "companyfiles/BaseDatosCompactar.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "database/LimpiezaEmpresa.h"
#include "platform/Backup.h"
#include "platform/Database.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"

#include <QDir>
#include <QFile>
#include <QTime>

namespace BaseDatos {

namespace {

constexpr int kAyudaDanada = 1089;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADb = 26;

// The work copy's label: hour, minute and second run together (09:05:07 is 957).
QString etiquetaHora() {
    const QTime t = QTime::currentTime();
    return QString::number(t.hour()) + QString::number(t.minute()) + QString::number(t.second());
}

bool esDano(const DbError& e) {
    const int base = e.codigoSqlite() & 0xff;
    return base == kSqliteCorrupt || base == kSqliteNotADb;
}

// Cleans and vacuums the work copy; false when it shows damage.
bool compactarCopia(const QString& ruta, const QByteArray& clave) {
    try {
        Database db(ruta, Database::LecturaEscritura, clave);
        if (!Backup::integro(db)) return false;
        LimpiarEmpresa(db);
        db.exec("VACUUM");
        ManejoFicheros::puntoInterrupcion(QStringLiteral("compactacion"));
        return Backup::integro(db);
    } catch (const DbError& e) {
        if (esDano(e)) return false;
        throw;
    }
}

// Opens the caller's connection again when the scope ends, if it was open.
class Reapertura {
public:
    Reapertura(Database& db, const QString& ruta, const QByteArray& clave)
        : db_(db), ruta_(ruta), clave_(clave), abierta_(db.abierta()) {}
    ~Reapertura() {
        if (abierta_ && !db_.abierta()) {
            try {
                db_.abrir(ruta_, Database::LecturaEscritura,
                          ManejoFicheros::claveParaArchivo(ruta_, clave_));
            } catch (...) {
                manejarYSeguir();
            }
        }
        clave_.fill('\0');
    }
    Reapertura(const Reapertura&) = delete;
    Reapertura& operator=(const Reapertura&) = delete;

private:
    Database& db_;
    QString ruta_;
    QByteArray clave_;
    bool abierta_;
};

} // namespace

int NumConexiones(Database& conexion) {
    ErrorScope scope("BaseDatos \\ NumConexiones");
    try {
        if (!conexion.abierta()) return 0;
        return ManejoFicheros::BloqueoEmpresa::ocupadoPorOtro(conexion.ruta()) ? 2 : 1;
    } catch (...) {
        manejarYSeguir();
    }
    return 0;
}

bool CompactaDB(Database& conexion, bool silencioso) {
    return CompactaDB(conexion, silencioso, &conexion == &glbConexion ? glbPwdEmpresa : QString());
}

bool CompactaDB(Database& conexion, bool silencioso, const QString& clave) {
    ErrorScope scope("BaseDatos \\ CompactaDB");
    bool resultado = false;
    if (conexion.abierta() && NumConexiones(conexion) > 1) return resultado;
    EnlacesPrincipal::RelojArena reloj;
    const QString ruta = conexion.ruta();
    const ClaveSegura k(clave);
    const QByteArray claveArchivo = ManejoFicheros::claveParaArchivo(ruta, k.bytes());
    Reapertura reapertura(conexion, ruta, claveArchivo);
    try {
        resultado = true;
        conexion.cerrar();

        // The file as it was, kept until the compacted copy is in its place.
        QDir().mkpath(ManejoFicheros::CarpetaBackUp());
        const QString bak = ManejoFicheros::RutaBackUp(ManejoFicheros::NombreSinExtension(ruta),
                                                       QStringLiteral("bak"));
        QFile::remove(bak);
        if (!QFile::copy(ruta, bak))
            throw KvError(75, QStringLiteral("CompactaDB"),
                          QStringLiteral("No se puede copiar el archivo en ") + bak);

        ManejoFicheros::ArchivoTrabajo trabajo(ruta, etiquetaHora());
        if (!QFile::copy(ruta, trabajo.ruta()))
            throw KvError(75, QStringLiteral("CompactaDB"),
                          QStringLiteral("No se puede copiar el archivo en ") + trabajo.ruta());
        resultado = compactarCopia(trabajo.ruta(), claveArchivo);

        if (resultado) {
            ManejoFicheros::ReemplazarArchivo(trabajo.ruta(), ruta, claveArchivo);
            QFile::remove(bak);
        } else {
            glbErrores.ManejoError(
                KvError(DbCodigo::FormatoNoReconocido, QStringLiteral("CompactaDB"),
                        QStringLiteral("La base de datos está dañada: ") + ruta));
            if (silencioso)
                QFile::remove(bak);
            else
                MsgBox(QStringLiteral("Se ha detectado que la base de datos está dañada."),
                       Msg::Exclamation | Msg::HelpButton, {}, kAyudaDanada);
        }
        glbCompactar = false;
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Error al compactar la base de datos:\n%1. %2")
                   .arg(glbErrores.ErrorNumber())
                   .arg(glbErrores.ErrorDescription()),
               Msg::Exclamation);
    }
    return resultado;
}

void Actualizar() {
    ErrorScope scope("BaseDatos \\ Actualizar");
    glbModificado = true;
    glbCompactar = true;
    intentar([] { LimpiarEmpresa(glbConexion); });
    intentar([] { EnlacesPrincipal::rellenaFormularios(); });
}

} // namespace BaseDatos
