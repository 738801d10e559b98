#include "platform/Backup.h"

#include "platform/Database.h"
#include "platform/DbError.h"

#include <QDir>
#include <QFile>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Backup {

void copiar(Database& origen, Database& destino, const Avance& avance) {
    sqlite3_backup* b = sqlite3_backup_init(destino.handle(), "main", origen.handle(), "main");
    if (!b) lanzarErrorSqlite(destino.handle(), sqlite3_errcode(destino.handle()));
    int rc;
    try {
        do {
            rc = sqlite3_backup_step(b, 4096);
            if (avance && rc == SQLITE_OK) {
                const int total = sqlite3_backup_pagecount(b);
                avance(total - sqlite3_backup_remaining(b), total);
            }
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    } catch (...) {
        // What the progress raised (a stop) ends the copy.
        sqlite3_backup_finish(b);
        throw;
    }
    const int fin = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) lanzarErrorSqlite(destino.handle(), rc);
    if (fin != SQLITE_OK) lanzarErrorSqlite(destino.handle(), fin);
}

namespace {

// A file descriptor closed when it goes away.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Copies the file of `origen` to `ruta` byte for byte inside the kernel,
// while a read transaction on `origen` keeps every writer out (the file then
// holds exactly the committed database: in rollback-journal mode nothing
// committed lives outside it). False, with nothing left at `ruta`, when that
// cannot be done here (a transaction already open on the connection, another
// journal mode, a file system without the kernel's copy); the caller then
// copies page by page.
bool copiarBytes(Database& origen, const QString& ruta, const Avance& avance) {
    if (!sqlite3_get_autocommit(origen.handle())) return false;
    if (origen.valor("PRAGMA main.journal_mode").toString() != QLatin1String("delete"))
        return false;
    origen.exec("BEGIN");
    struct Fin {
        Database& db;
        ~Fin() { sqlite3_exec(db.handle(), "COMMIT", nullptr, nullptr, nullptr); }
    } fin{origen};
    origen.valor("SELECT count(*) FROM sqlite_master"); // the shared lock
    const int cambios = sqlite3_total_changes(origen.handle());
    const qint64 pagina = origen.valor("PRAGMA main.page_size").toLongLong();
    const char* archivo = sqlite3_db_filename(origen.handle(), "main");
    if (!archivo || !*archivo) return false;
    const int motor = descriptorDelMotor(archivo);
    if (motor < 0) return false;
    struct stat st {};
    if (::fstat(motor, &st) != 0) return false;
    bool hecho = false;
    {
        Descriptor a{::open(QFile::encodeName(ruta).constData(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (a.fd < 0) return false;
        constexpr size_t Bloque = 16 * 1024 * 1024;
        off_t copiados = 0;
        while (copiados < st.st_size) {
            // The engine reads and writes at explicit offsets: the shared
            // descriptor's own position is left alone.
            off_t desde = copiados;
            const ssize_t n = ::copy_file_range(
                motor, &desde, a.fd, nullptr,
                std::min<size_t>(Bloque, size_t(st.st_size - copiados)), 0);
            if (n <= 0) break;
            copiados += n;
            if (avance && pagina > 0) avance(int(copiados / pagina), int(st.st_size / pagina));
        }
        // A write through this connection while the progress was drawn
        // may have reached the file half-way: the copy is not taken.
        hecho = copiados == st.st_size && sqlite3_total_changes(origen.handle()) == cambios;
    }
    if (!hecho) QFile::remove(ruta);
    return hecho;
}

} // namespace

int descriptorDelMotor(const char* archivo) {
    struct stat buscado {};
    if (::stat(archivo, &buscado) != 0) return -1;
    const QDir propios(QStringLiteral("/proc/self/fd"));
    const QStringList nombres = propios.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : nombres) {
        bool ok = false;
        const int fd = n.toInt(&ok);
        struct stat st {};
        if (ok && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == buscado.st_dev &&
            st.st_ino == buscado.st_ino && (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_WRONLY)
            return fd;
    }
    return -1;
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
    // The file as it is, in one kernel copy: a few times faster than the
    // engine's page by page copy on a large company. The copy has the
    // source's key, as the page copy below would.
    if (!copiarBytes(origen, ruta, avance)) {
        // Page copies need the same key on both sides (or none on either):
        // the caller passes the source's own key.
        Database destino(ruta, Database::Crear, clave);
        // A new file nobody else sees until the caller puts it in place,
        // which syncs it first: no journal, and no flush at each batch's
        // commit.
        destino.exec("PRAGMA journal_mode = OFF");
        destino.exec("PRAGMA synchronous = OFF");
        copiar(origen, destino, avance);
    }
    // The copy is whole when it opens with its key and holds every page of
    // the source.
    Database copia(ruta, Database::SoloLectura, clave);
    if (paginas(copia) != paginas(origen))
        throw DbError(DbCodigo::FormatoNoReconocido, SQLITE_CORRUPT,
                      QStringLiteral("La copia no está completa."));
}

} // namespace Backup
