#include "platform/Backup.h"

#include "platform/Database.h"
#include "platform/DbError.h"

#include <QFile>
#include <sqlcipher/sqlite3.h>

namespace Backup {

void copiar(Database& origen, Database& destino, const Avance& avance) {
    sqlite3_backup* b = sqlite3_backup_init(destino.handle(), "main", origen.handle(), "main");
    if (!b) lanzarErrorSqlite(destino.handle(), sqlite3_errcode(destino.handle()));
    int rc;
    do {
        rc = sqlite3_backup_step(b, 4096);
        if (avance && rc == SQLITE_OK) {
            const int total = sqlite3_backup_pagecount(b);
            avance(total - sqlite3_backup_remaining(b), total);
        }
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    const int fin = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) lanzarErrorSqlite(destino.handle(), rc);
    if (fin != SQLITE_OK) lanzarErrorSqlite(destino.handle(), fin);
}

qint64 paginas(Database& db) { return db.valor("PRAGMA page_count").toLongLong(); }

bool integro(Database& db) {
    Statement s = db.prepare("PRAGMA integrity_check");
    return s.step() && s.getText(0) == QLatin1String("ok");
}

bool integroRapido(Database& db) {
    Statement s = db.prepare("PRAGMA quick_check");
    return s.step() && s.getText(0) == QLatin1String("ok");
}

void copiarAArchivo(Database& origen, const QString& ruta, const QByteArray& clave,
                    const Avance& avance) {
    QFile::remove(ruta);
    // Page copies need the same key on both sides (or none on either): the
    // caller passes the source's own key.
    {
        Database destino(ruta, Database::Crear, clave);
        copiar(origen, destino, avance);
    }
    // The engine wrote the copy page by page: it is whole when it opens with
    // its key and holds every page of the source.
    Database copia(ruta, Database::SoloLectura, clave);
    if (paginas(copia) != paginas(origen))
        throw DbError(DbCodigo::FormatoNoReconocido, SQLITE_CORRUPT,
                      QStringLiteral("La copia no está completa."));
}

} // namespace Backup
