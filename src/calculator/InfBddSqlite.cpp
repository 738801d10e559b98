#include "calculator/InfBddSqlite.h"

#include <QFile>
#include <sqlcipher/sqlite3.h>

#include <bitset>

namespace abx::InfBddSqlite {

namespace {
// A collation a file names but this program does not know compares without
// regard to case, so its columns stay readable and filterable.
int compararSinCaso(void*, int la, const void* a, int lb, const void* b) {
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), la);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), lb);
    return sa.compare(sb, Qt::CaseInsensitive);
}
void colacionNecesaria(void*, sqlite3* db, int, const char* nombre) {
    sqlite3_create_collation(db, nombre, SQLITE_UTF8, nullptr, compararSinCaso);
}
} // namespace

Base::~Base() { cerrar(); }

int Base::abrir(const QString& ruta) {
    cerrar();
    const QByteArray r = ruta.toUtf8();
    const int rc = sqlite3_open_v2(r.constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        cerrar();
        return rc;
    }
    sqlite3_collation_needed(db_, nullptr, colacionNecesaria);
    return SQLITE_OK;
}

void Base::clave(QByteArray clave) {
    if (db_) sqlite3_key_v2(db_, "main", clave.constData(), static_cast<int>(clave.size()));
    clave.fill('\0');
}

int Base::probar() {
    if (!db_) return SQLITE_MISUSE;
    Sentencia s(*this, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (!s.valida()) return s.codigo();
    const int rc = s.paso();
    return rc == SQLITE_ROW ? SQLITE_OK : rc;
}

void Base::cerrar() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

QString Base::error() const { return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString(); }

Sentencia::Sentencia(const Base& b, const QString& sql) {
    const QByteArray s = sql.toUtf8();
    rc_ = b.manejador() ? sqlite3_prepare_v2(b.manejador(), s.constData(), static_cast<int>(s.size()), &st_, nullptr)
                        : SQLITE_MISUSE;
    if (rc_ != SQLITE_OK && st_) {
        sqlite3_finalize(st_);
        st_ = nullptr;
    }
}

Sentencia::~Sentencia() {
    if (st_) sqlite3_finalize(st_);
}

void Sentencia::enlazar(int i, double v) { sqlite3_bind_double(st_, i, v); }
void Sentencia::enlazar(int i, std::int64_t v) { sqlite3_bind_int64(st_, i, v); }
void Sentencia::enlazar(int i, const QString& v) {
    const QByteArray u = v.toUtf8();
    sqlite3_bind_text(st_, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

int Sentencia::paso() {
    rc_ = st_ ? sqlite3_step(st_) : SQLITE_MISUSE;
    return rc_;
}

int Sentencia::tipo(int col) const { return sqlite3_column_type(st_, col); }
double Sentencia::real(int col) const { return sqlite3_column_double(st_, col); }
std::int64_t Sentencia::entero(int col) const { return sqlite3_column_int64(st_, col); }
QString Sentencia::texto(int col) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st_, col)) : QString();
}
QString Sentencia::tipoDeclarado(int col) const {
    const char* t = sqlite3_column_decltype(st_, col);
    return t ? QString::fromUtf8(t) : QString();
}

bool PuedeEstarCifrada(const QString& ruta) {
    constexpr qint64 kPagina = 512;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 tamano = f.size();
    if (tamano < kPagina || tamano % kPagina != 0) return false;
    const QByteArray cabecera = f.read(kPagina);
    if (cabecera.size() != kPagina || cabecera.startsWith(QByteArrayLiteral("SQLite format 3"))) return false;
    // 512 random bytes take about 220 of the 256 values; text takes under 100.
    std::bitset<256> vistos;
    for (const char c : cabecera) vistos.set(static_cast<unsigned char>(c));
    return vistos.count() >= 160;
}

QString Identificador(const QString& nombre) {
    QString n = nombre;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace abx::InfBddSqlite
