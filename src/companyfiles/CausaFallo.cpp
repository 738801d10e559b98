/*
 * Turns a failed or doubtful file operation into a Spanish sentence for the user. Each function
 * tries its causes in a fixed order and returns the first that holds, or an empty string when none
 * does. Writing is judged from the state of the disk together with the error code; opening is
 * judged from permissions, then the lock, then the content. No state is kept between calls, so an
 * answer describes the disk at the moment of asking.
 */
#include "companyfiles/CausaFallo.h"

#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/VersionEmpresa.h"
#include "platform/Database.h"
#include "platform/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ManejoFicheros {

namespace {

// SQLite result codes reach CausaEscritura negated, while errno values come positive. The sign
// keeps them apart: on Linux 13 is EACCES, but -13 is a full database.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteFull = 13;
constexpr qint64 kMinimoLibre = 1024 * 1024;

bool puedeEscribir(const QString& ruta) {
    return ::access(QFile::encodeName(ruta).constData(), W_OK) == 0;
}

bool puedeLeer(const QString& ruta) {
    return ::access(QFile::encodeName(ruta).constData(), R_OK) == 0;
}

// What the file system of a folder says about its room.
enum class Espacio { Hay, Lleno, SinArchivos, Desconocido };

Espacio espacioEn(const QString& carpeta) {
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(carpeta).constData(), &s) != 0) return Espacio::Desconocido;
    // A file system with no blocks at all (/proc, /sys) is the kernel's view
    // of itself: nothing it reports is room, and no file is made there.
    if (s.f_blocks == 0) return Espacio::SinArchivos;
    // Free room is the blocks open to ordinary users times the fragment size. With 4096-byte
    // fragments, 255 blocks (1,044,480 bytes) count as Lleno and 256 (exactly 1 MiB) as Hay.
    return qint64(s.f_bavail) * qint64(s.f_frsize) < kMinimoLibre ? Espacio::Lleno : Espacio::Hay;
}

QString nativa(const QString& ruta) {
    return QDir::toNativeSeparators(ruta);
}

} // namespace

QString CausaEscritura(const QString& ruta, int codigo) {
    const QFileInfo fi(ruta);
    const QString carpeta = fi.absolutePath();
    if (!QFileInfo(carpeta).isDir())
        return QStringLiteral("La carpeta ") + nativa(carpeta) + QStringLiteral(" no existe.");
    // When the room can't be read the answer is Desconocido, which blocks nothing: the later
    // checks still run.
    const Espacio espacio = espacioEn(carpeta);
    if (espacio != Espacio::SinArchivos &&
        (codigo == ENOSPC || codigo == -kSqliteFull || espacio == Espacio::Lleno))
        return QStringLiteral("El disco está lleno.");
    if (fi.exists() && fi.isDir())
        return QStringLiteral("Ya existe una carpeta con ese nombre.");
    // Only an existing file is tested, since access() also fails on a missing one; a file still to
    // be made is judged by its folder.
    if (fi.exists() && !puedeEscribir(ruta))
        return QStringLiteral("El archivo es de sólo lectura o no tiene permiso para cambiarlo.");
    if (espacio == Espacio::SinArchivos || !puedeEscribir(carpeta))
        return QStringLiteral("No tiene permiso para escribir en la carpeta ") + nativa(carpeta) +
               QLatin1Char('.');
    // The lock is asked about last, only when the code itself doesn't already say the file is
    // busy.
    if (codigo == -kSqliteBusy || codigo == -kSqliteLocked || codigo == EBUSY ||
        codigo == ETXTBSY || BloqueoEmpresa::ocupadoPorOtro(ruta))
        return QStringLiteral("Otro programa está usando el archivo.");
    if (codigo == EACCES || codigo == EPERM || codigo == -kSqliteReadOnly)
        return QStringLiteral("No tiene permiso para escribir en ") + nativa(ruta) +
               QLatin1Char('.');
    if (codigo == EROFS) return QStringLiteral("El disco es de sólo lectura.");
    return QString();
}

QString CausaPermisos(const QString& ruta) {
    const QFileInfo fi(ruta);
    if (!puedeLeer(ruta))
        return QStringLiteral("No tiene permiso para leer el archivo ") + nativa(ruta) +
               QLatin1Char('.');
    if (!fi.isWritable())
        return QStringLiteral("El archivo ") + nativa(ruta) +
               QStringLiteral(" es de sólo lectura: no se pueden guardar cambios en él.");
    if (!puedeEscribir(fi.absolutePath()))
        return QStringLiteral("No tiene permiso para escribir en la carpeta ") +
               nativa(fi.absolutePath()) +
               QStringLiteral(", y Kavrelo necesita escribir en ella mientras la empresa está "
                              "abierta.");
    return QString();
}

// `noEsEmpresa` may be null. It is only ever set to true, so the caller must start it at false.
QString CausaApertura(const QString& ruta, bool* noEsEmpresa) {
    const auto ajena = [&] {
        if (noEsEmpresa) *noEsEmpresa = true;
        return QStringLiteral("El archivo ") + nativa(ruta) +
               QStringLiteral(" no es una empresa de Kavrelo.");
    };
    // Permissions and the lock go first; otherwise a file that merely can't be read could be
    // reported below as damaged or foreign.
    if (const QString p = CausaPermisos(ruta); !p.isEmpty()) return p;
    if (BloqueoEmpresa::ocupadoPorOtro(ruta))
        return QStringLiteral("La empresa está abierta en otro programa. Ciérrela allí antes de "
                              "abrirla aquí.");
    // A plain database must read; an encrypted one is only known with its key.
    if (BaseDatos::EsArchivoSQLite(ruta)) {
        try {
            Database db(ruta, Database::SoloLectura);
            if (!BaseDatos::EsquemaEmpresaValido(db)) return ajena();
        } catch (const DbError& e) {
            // The low byte is the primary code: extended code 261 (busy, in recovery) gives 5 and
            // counts as busy, not as damage.
            const int base = e.codigoSqlite() & 0xff;
            if (base == kSqliteBusy || base == kSqliteLocked)
                return QStringLiteral("Otro programa está usando el archivo ") + nativa(ruta) +
                       QLatin1Char('.');
            return QStringLiteral("El archivo ") + nativa(ruta) +
                   QStringLiteral(" está dañado y no puede abrirse.");
        }
    } else if (!BaseDatos::PuedeSerEmpresaCifrada(ruta)) {
        return ajena();
    }
    // An empty answer for a possibly encrypted file means only that no obstacle was found; its key
    // has not been tried.
    return QString();
}

QString MensajeFallo(const QString& que, const QString& ruta, int codigo) {
    const QString causa = CausaEscritura(ruta, codigo);
    return QStringLiteral("No se ha podido ") + que + QLatin1Char(' ') + nativa(ruta) +
           QLatin1Char('.') + (causa.isEmpty() ? QString() : QStringLiteral("\r\n") + causa);
}

} // namespace ManejoFicheros
