/*
 * Turns SQLite failures into DbError exceptions that carry a program code, the SQLite code and the
 * message. lanzarErrorSqlite settles which SQLite code to use, has mapearCodigoSqlite translate it
 * and, on corruption, first calls the notice set through ponerAvisoDano. That notice is shared by
 * the whole process, so a mutex guards its replacement and its reading.
 */
#include "platform/DbError.h"

#include <sqlcipher/sqlite3.h>
#include <mutex>

namespace {
std::mutex& mutexAviso() {
    static std::mutex m;
    return m;
}
std::function<void(sqlite3*)>& avisoDano() {
    static std::function<void(sqlite3*)> f;
    return f;
}
} // namespace

void ponerAvisoDano(std::function<void(sqlite3*)> aviso) {
    const std::lock_guard<std::mutex> cerrojo(mutexAviso());
    avisoDano() = std::move(aviso);
}

int mapearCodigoSqlite(int codigo, const QString& mensaje) {
    switch (codigo) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return DbCodigo::Duplicado;
    case SQLITE_CONSTRAINT_NOTNULL:
        return DbCodigo::ValorRequerido;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return DbCodigo::RegistroRelacionado;
    case SQLITE_CONSTRAINT_CHECK:
        // Checks named "vacio_..." guard against zero-length texts.
        return mensaje.contains(QLatin1String("vacio")) ? DbCodigo::TextoVacio
                                                        : DbCodigo::ValorRequerido;
    case SQLITE_CONSTRAINT_TRIGGER:
        return mensaje.contains(QLatin1String("vacio")) ? DbCodigo::TextoVacio
                                                        : DbCodigo::RegistroRelacionado;
    default:
        break;
    }
    // Codes not matched above are judged by their low byte, the primary code:
    // SQLITE_BUSY_SNAPSHOT, 517, gives 5, which is SQLITE_BUSY, and so Bloqueado.
    switch (codigo & 0xff) {
    case SQLITE_NOTADB:
        return DbCodigo::ClaveIncorrecta;
    case SQLITE_CANTOPEN:
        return DbCodigo::ArchivoNoEncontrado;
    case SQLITE_READONLY:
        return DbCodigo::SoloLectura;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbCodigo::Bloqueado;
    case SQLITE_CORRUPT:
        return DbCodigo::FormatoNoReconocido;
    case SQLITE_CONSTRAINT:
        return DbCodigo::Duplicado;
    default:
        return DbCodigo::Generico;
    }
}

void lanzarErrorSqlite(sqlite3* db, int codigo) {
    int extendido = db ? sqlite3_extended_errcode(db) : codigo;
    // The handle's extended code is kept only when it refines the code passed in; with a different
    // primary code it describes another result.
    if ((extendido & 0xff) != (codigo & 0xff)) extendido = codigo;
    const QString mensaje = db ? QString::fromUtf8(sqlite3_errmsg(db))
                               : QString::fromUtf8(sqlite3_errstr(codigo));
    if ((extendido & 0xff) == SQLITE_CORRUPT && db) {
        std::function<void(sqlite3*)> aviso;
        {
            // Copied under the lock but called after its release: the mutex is not recursive, so a
            // notice that itself called ponerAvisoDano would otherwise deadlock.
            const std::lock_guard<std::mutex> cerrojo(mutexAviso());
            aviso = avisoDano();
        }
        if (aviso) {
            // An exception from the notice must not take the place of the DbError thrown below.
            try {
                aviso(db);
            } catch (...) {
            }
        }
    }
    throw DbError(mapearCodigoSqlite(extendido, mensaje), extendido, mensaje);
}
