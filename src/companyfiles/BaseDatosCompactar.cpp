#include "companyfiles/BaseDatosCompactar.h"

#include "companyfiles/BaseDatosReparar.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/EsperaLarga.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/RevisionDano.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "database/LimpiezaEmpresa.h"
#include "platform/Backup.h"
#include "platform/Database.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"
#include "platform/Disco.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <utility>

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

// Every page and record of the open file reads: false when it is damaged
// (the engine may also say so by failing).
bool sano(Database& db, ManejoFicheros::EsperaLarga& espera, bool completa = false) {
    bool r = false;
    espera.ejecutar([&] { r = Backup::integroRapido(db) && (!completa || Backup::integro(db)); });
    return r;
}

// The damaged file kept beside the repaired one: "<name> (dañada <date>).kvn".
QString rutaDanada(const QString& ruta) {
    const QFileInfo fi(ruta);
    return fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() +
           QStringLiteral(" (dañada ") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) +
           QStringLiteral(").") + fi.suffix();
}

// Writes what can still be read into a fresh file that takes the damaged
// file's place; the damaged file stays beside it under a new name. One
// message tells the outcome.
void reparar(const QString& ruta, const QByteArray& clave, ManejoFicheros::EsperaLarga& espera) {
    espera.texto(QStringLiteral("Reparando la empresa ..."));
    espera.avance(-1);
    ManejoFicheros::ArchivoTrabajo trabajo(ruta, QStringLiteral("reparar"));
    const InformeReparacion informe = RepararEmpresa(ruta, clave, trabajo.ruta());
    const QString danada = rutaDanada(ruta);
    ManejoFicheros::CopiarLiteral(ruta, danada);
    ManejoFicheros::ReemplazarArchivo(trabajo.ruta(), ruta, clave,
                                      ManejoFicheros::Comprobacion::Completa);
    const QString perdidas = informe.perdidas();
    const QString rehechas = informe.rehechas();
    MsgBox(QStringLiteral("Se ha reparado la empresa. El archivo dañado se ha conservado como:\r\n") +
               danada + QStringLiteral("\r\n\r\n") +
               (perdidas.isEmpty()
                    ? (rehechas.isEmpty() ? QStringLiteral("No se ha perdido ningún registro.") : QString())
                    : QStringLiteral("No han podido recuperarse estos registros:\r\n") + perdidas) +
               (rehechas.isEmpty()
                    ? QString()
                    : (perdidas.isEmpty() ? QString() : QStringLiteral("\r\n")) +
                          QStringLiteral("Estos registros se han rehecho con parte de sus datos:\r\n") +
                          rehechas),
           perdidas.isEmpty() && rehechas.isEmpty() ? Msg::Information : Msg::Exclamation);
}

// The damaged file at `ruta` (closed): its copy as it is stays in the backup
// folder (BackUp/name.bak) whatever the answer, then the repair is offered,
// No by default. True when it was repaired.
bool ofrecerReparacion(const QString& ruta, const QByteArray& clave,
                       ManejoFicheros::EsperaLarga& espera) {
    Disco::crearCarpeta(ManejoFicheros::CarpetaBackUp());
    ManejoFicheros::CopiarLiteral(
        ruta, ManejoFicheros::RutaBackUp(ManejoFicheros::NombreSinExtension(ruta),
                                         QStringLiteral("bak")));
    if (MsgBox(QStringLiteral("Se ha detectado que la base de datos está dañada.\r\n\r\n"
                              "Parece posible repararla, aunque algunos registros "
                              "pueden perderse.\r\n\r\n¿Quiere reparar el archivo "
                              "antes de seguir con la operación?"),
               Msg::YesNo | Msg::Exclamation | Msg::HelpButton | Msg::DefaultButton2, {},
               kAyudaDanada) != Msg::Yes)
        return false;
    reparar(ruta, clave, espera);
    return true;
}

void anotarDano(const QString& ruta, const QString& origen) {
    glbErrores.ManejoError(KvError(DbCodigo::FormatoNoReconocido, origen,
                                   QStringLiteral("La base de datos está dañada: ") + ruta));
}

// Opens the caller's connection again when the scope ends, if it was open,
// or closes it when it was closed.
class Reapertura {
public:
    Reapertura(Database& db, const QString& ruta, const QByteArray& clave)
        : db_(db), ruta_(ruta), clave_(clave), abierta_(db.abierta()) {}
    ~Reapertura() {
        if (!abierta_) {
            db_.cerrar();
        } else if (!db_.abierta()) {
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
    const RevisionEnCurso revision; // the views read nothing meanwhile
    const QString ruta = conexion.ruta();
    const ClaveSegura k(clave);
    const QByteArray claveArchivo = ManejoFicheros::claveParaArchivo(ruta, k.bytes());
    ManejoFicheros::EsperaLarga espera(QStringLiteral("Comprobando y compactando la empresa ..."),
                                       QFileInfo(ruta).size());
    Reapertura reapertura(conexion, ruta, claveArchivo);
    try {
        resultado = true;
        bool danado = false;
        try {
            if (!conexion.abierta())
                conexion.abrir(ruta, Database::LecturaEscritura, claveArchivo);
            danado = !ManejoFicheros::ComprobadaSinCambios(conexion) && !sano(conexion, espera);
        } catch (const DbError& e) {
            if (!esDano(e)) throw;
            danado = true;
        }

        if (danado) {
            resultado = false;
            conexion.cerrar();
            anotarDano(ruta, QStringLiteral("CompactaDB"));
            if (silencioso)
                QFile::remove(ManejoFicheros::RutaBackUp(ManejoFicheros::NombreSinExtension(ruta),
                                                         QStringLiteral("bak")));
            else
                ofrecerReparacion(ruta, claveArchivo, espera);
        } else {
            // The engine writes the file anew beside it (compact, its indexes
            // built afresh); the copy is cleaned, checked and put in place.
            ManejoFicheros::ArchivoTrabajo trabajo(ruta, etiquetaHora());
            ManejoFicheros::ExportarEmpresa(conexion, trabajo.ruta(), claveArchivo);
            {
                Database copia(trabajo.ruta(), Database::LecturaEscritura,
                               ManejoFicheros::claveParaArchivo(trabajo.ruta(), claveArchivo));
                LimpiarEmpresa(copia);
            }
            ManejoFicheros::puntoInterrupcion(QStringLiteral("compactacion"));
            conexion.cerrar();
            espera.texto(QStringLiteral("Comprobando la empresa compactada ..."));
            ManejoFicheros::ReemplazarArchivo(trabajo.ruta(), ruta, claveArchivo);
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

namespace {
bool revisarYOfrecer(Database& conexion, const QString& clave, bool completa) {
    EnlacesPrincipal::RelojArena reloj;
    const RevisionEnCurso revision; // the views read nothing meanwhile
    const QString ruta = conexion.ruta();
    const ClaveSegura k(clave);
    const QByteArray claveArchivo = ManejoFicheros::claveParaArchivo(ruta, k.bytes());
    ManejoFicheros::EsperaLarga espera(QStringLiteral("Comprobando la empresa ..."),
                                       QFileInfo(ruta).size());
    Reapertura reapertura(conexion, ruta, claveArchivo);
    try {
        bool danado = false;
        try {
            danado = !sano(conexion, espera, completa);
        } catch (const DbError& e) {
            if (!esDano(e)) throw;
            danado = true;
        }
        if (!danado) return false;
        conexion.cerrar();
        anotarDano(ruta, QStringLiteral("RepararSiDanada"));
        return ofrecerReparacion(ruta, claveArchivo, espera);
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("No se ha podido reparar la empresa:\n%1. %2")
                   .arg(glbErrores.ErrorNumber())
                   .arg(glbErrores.ErrorDescription()),
               Msg::Exclamation);
    }
    return false;
}
} // namespace

bool esDano(const DbError& e) {
    const int base = e.codigoSqlite() & 0xff;
    return base == kSqliteCorrupt || base == kSqliteNotADb;
}

bool RepararSiDanada(Database& conexion, const QString& clave, bool completa) {
    ErrorScope scope("BaseDatos \\ RepararSiDanada");
    if (!conexion.abierta()) return false;
    // The opening last checked, and the one the check left (the connection
    // is opened again after it, whatever the answer).
    static quint64 revisada = 0;
    if (conexion.apertura() == revisada) return false;
    const bool reparada = revisarYOfrecer(conexion, clave, completa);
    revisada = conexion.apertura();
    return reparada;
}

void Actualizar() {
    ErrorScope scope("BaseDatos \\ Actualizar");
    glbModificado = true;
    glbCompactar = true;
    intentar([] { LimpiarEmpresa(glbConexion); });
    intentar([] { EnlacesPrincipal::rellenaFormularios(); });
}

} // namespace BaseDatos
