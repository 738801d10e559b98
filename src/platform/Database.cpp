#include "platform/Database.h"

#include "platform/CifradoRapido.h"
#include "platform/Collation.h"
#include "platform/DbError.h"

#include <sqlcipher/sqlite3.h>
#include <algorithm>
#include <atomic>
#include <utility>

namespace {
std::atomic<Database::AntesDeCerrar>& antesDeCerrar() {
    static std::atomic<Database::AntesDeCerrar> f{nullptr};
    return f;
}
} // namespace

void Database::ponerAntesDeCerrar(AntesDeCerrar f) { antesDeCerrar().store(f); }

Database::Database(const QString& ruta, Modo modo, const QByteArray& clave, const char* vfs) {
    abrir(ruta, modo, clave, vfs);
}

Database::~Database() { cerrar(); }

Database::Database(Database&& otro) noexcept
    : db_(std::exchange(otro.db_, nullptr)), apertura_(otro.apertura_), ruta_(std::move(otro.ruta_)),
      cache_(std::move(otro.cache_)), progreso_(std::move(otro.progreso_)) {}

Database& Database::operator=(Database&& otro) noexcept {
    if (this != &otro) {
        cerrar();
        db_ = std::exchange(otro.db_, nullptr);
        apertura_ = otro.apertura_;
        ruta_ = std::move(otro.ruta_);
        cache_ = std::move(otro.cache_);
        progreso_ = std::move(otro.progreso_);
    }
    return *this;
}

void Database::abrir(const QString& ruta, Modo modo, const QByteArray& clave, const char* vfs) {
    // Before the library starts: no count of the memory in use. This build of
    // the library allocates every small object on its own, and the count
    // takes one lock for the whole process at each allocation, so connections
    // working side by side on several threads would wait on each other.
    static const int sinRecuento = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)sinRecuento;
    cerrar();
    // Before any key: this connection or a database attached to it with a key.
    CifradoRapido::instalar();
    // URIs only for what this program attaches ("file:" + ?vfs=); a company's
    // path is absolute, never one.
    int flags = SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_URI;
    switch (modo) {
    case SoloLectura:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case LecturaEscritura:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Crear:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    const QByteArray nombre = ruta.toUtf8();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(nombre.constData(), &db, flags, vfs);
    if (rc != SQLITE_OK) {
        const int ext = db ? sqlite3_extended_errcode(db) : rc;
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        throw DbError(mapearCodigoSqlite(ext, msg), ext, msg + QStringLiteral(": ") + ruta);
    }
    db_ = db;
    ruta_ = ruta;
    static std::atomic<quint64> aperturas{0};
    apertura_ = ++aperturas;
    try {
        if (!clave.isEmpty()) {
            const int k = sqlite3_key_v2(db_, "main", clave.constData(), int(clave.size()));
            if (k != SQLITE_OK) lanzarErrorSqlite(db_, k);
        }
        configurar(modo);
    } catch (...) {
        cerrar();
        throw;
    }
}

void Database::configurar(Modo modo) {
    // A lock another connection holds for a moment (another program reading
    // the file, a reading of this program on another thread) is waited for,
    // up to a few seconds, instead of failing at once as locked.
    sqlite3_busy_timeout(db_, 3000);
    // The first read proves the key: "file is not a database" means a wrong key.
    exec("SELECT count(*) FROM sqlite_master");
    exec("PRAGMA foreign_keys = ON");
    // A page cache of up to 64 MiB per connection. A month of a large company
    // whose rows were written employee by employee reaches a few thousand
    // pages scattered over the file (the departments worked above all); the
    // default 2 MiB held too few of them from one month step to the next, and
    // every step read them again. Pages are taken only as they are read: a
    // small company keeps a small cache.
    exec("PRAGMA cache_size = -65536");
    // One file on disk: a file another tool left in WAL mode is brought back
    // (a read-only connection leaves the file as it is).
    // A damaged file must still open (to be reported or repaired): a failure
    // here is left to the statements that follow.
    // A commit lasts once reported: besides the journal and the file, the
    // folder is flushed after the journal goes, or a power cut could bring the
    // journal back and the commit would be rolled back.
    if (modo != SoloLectura) {
        sqlite3_exec(db_, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous = EXTRA", nullptr, nullptr, nullptr);
    }
    registrarCollation(db_);
}

void Database::cerrar() {
    if (db_)
        if (const AntesDeCerrar f = antesDeCerrar().load()) f(*this);
    cache_.clear();
    if (db_) {
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Database::exec(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK) lanzarErrorSqlite(db_, rc);
}

void Database::exec(const QString& sql) { exec(sql.toUtf8().constData()); }

Statement Database::prepare(const QString& sql) { return Statement(db_, sql); }

CachedStatement Database::cached(const char* sql) {
    auto& slot = cache_[sql];
    if (!slot) slot = std::make_unique<Statement>(db_, QString::fromUtf8(sql));
    return CachedStatement(*slot);
}

qint64 Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
int Database::changes() const { return sqlite3_changes(db_); }

Database::Estado Database::estado() const {
    Estado e;
    if (!db_) return e;
    e.apertura = apertura_;
    e.cambios = sqlite3_total_changes(db_);
    Statement s(db_, QStringLiteral("PRAGMA data_version"));
    if (s.step()) e.version = s.getInt64(0);
    return e;
}
bool Database::enTransaccion() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

QVariant Database::valor(const char* sql) {
    Statement s(db_, QString::fromUtf8(sql));
    return s.step() ? s.getValue(0) : QVariant();
}

namespace {
// Engine steps between two looks at a connection's cut: a few microseconds.
constexpr int kPasosCorte = 500;
} // namespace

void Database::ponerProgreso(std::function<void()> f, int pasos) {
    if (!db_) return;
    if (!progreso_) progreso_ = std::make_unique<Progreso>();
    progreso_->f = std::move(f);
    progreso_->pasos = std::max(1, pasos);
    instalarProgreso();
}

void Database::ponerCorte(const std::atomic<bool>* corte) {
    if (!db_) return;
    if (!progreso_) progreso_ = std::make_unique<Progreso>();
    progreso_->corte = corte;
    instalarProgreso();
}

void Database::instalarProgreso() {
    if (!progreso_->f && !progreso_->corte) {
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        progreso_.reset();
        return;
    }
    // With a cut the handler runs often and the function every so many of its calls.
    const int periodo = progreso_->corte ? std::min(kPasosCorte, progreso_->pasos) : progreso_->pasos;
    progreso_->cada = std::max(1, progreso_->pasos / periodo);
    progreso_->cuenta = 0;
    sqlite3_progress_handler(
        db_, periodo,
        [](void* p) -> int {
            auto* e = static_cast<Progreso*>(p);
            if (e->corte && e->corte->load(std::memory_order_relaxed)) return 1;
            if (e->f && ++e->cuenta >= e->cada) {
                e->cuenta = 0;
                try {
                    e->f();
                } catch (...) {
                }
            }
            return 0;
        },
        progreso_.get());
}

void Database::cambiarClave(const QByteArray& clave) {
    cache_.clear();
    const int rc = sqlite3_rekey_v2(db_, "main", clave.isEmpty() ? nullptr : clave.constData(),
                                    int(clave.size()));
    if (rc != SQLITE_OK) lanzarErrorSqlite(db_, rc);
}
