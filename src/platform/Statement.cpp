#include "platform/Statement.h"

#include "platform/DbError.h"

#include <sqlcipher/sqlite3.h>
#include <utility>

Statement::Statement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        lanzarErrorSqlite(db, rc);
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& otro) noexcept
    : db_(std::exchange(otro.db_, nullptr)), stmt_(std::exchange(otro.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& otro) noexcept {
    if (this != &otro) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(otro.db_, nullptr);
        stmt_ = std::exchange(otro.stmt_, nullptr);
    }
    return *this;
}

void Statement::comprobar(int rc) const {
    if (rc != SQLITE_OK) lanzarErrorSqlite(db_, rc);
}

int Statement::indiceDe(const char* nombre) const {
    const int i = sqlite3_bind_parameter_index(stmt_, nombre);
    if (i == 0)
        throw DbError(DbCodigo::Generico, SQLITE_RANGE,
                      QStringLiteral("Parámetro desconocido: %1").arg(QString::fromUtf8(nombre)));
    return i;
}

Statement& Statement::bind(int i, int v) {
    comprobar(sqlite3_bind_int(stmt_, i, v));
    return *this;
}
Statement& Statement::bind(int i, qint64 v) {
    comprobar(sqlite3_bind_int64(stmt_, i, v));
    return *this;
}
Statement& Statement::bind(int i, double v) {
    comprobar(sqlite3_bind_double(stmt_, i, v));
    return *this;
}
Statement& Statement::bind(int i, const QString& v) {
    if (v.isNull()) return bind(i, nullptr);
    const QByteArray u = v.toUtf8();
    comprobar(sqlite3_bind_text(stmt_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT));
    return *this;
}
Statement& Statement::bind(int i, const QByteArray& v) {
    comprobar(sqlite3_bind_blob(stmt_, i, v.constData(), int(v.size()), SQLITE_TRANSIENT));
    return *this;
}
Statement& Statement::bindUtf8(int i, const QByteArray& v) {
    comprobar(sqlite3_bind_text(stmt_, i, v.constData(), int(v.size()), SQLITE_TRANSIENT));
    return *this;
}
Statement& Statement::bindClave(int i, const QByteArray& clave) {
    if (!clave.isEmpty()) return bind(i, clave);
    comprobar(sqlite3_bind_text(stmt_, i, "", 0, SQLITE_STATIC));
    return *this;
}
Statement& Statement::bind(int i, std::nullptr_t) {
    comprobar(sqlite3_bind_null(stmt_, i));
    return *this;
}
Statement& Statement::bind(int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return bind(i, nullptr);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return bind(i, v.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        return bind(i, v.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
        return bind(i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return bind(i, v.toDouble());
    case QMetaType::QByteArray:
        return bind(i, v.toByteArray());
    default:
        return bind(i, v.toString());
    }
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The error detail is on the connection; reset returns the same code.
    const int extendido = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    lanzarErrorSqlite(db_, extendido);
}

void Statement::exec() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }
QString Statement::columnName(int c) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, c));
}
bool Statement::isNull(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }
int Statement::getInt(int c) const { return sqlite3_column_int(stmt_, c); }
qint64 Statement::getInt64(int c) const { return sqlite3_column_int64(stmt_, c); }
double Statement::getDouble(int c) const { return sqlite3_column_double(stmt_, c); }
QString Statement::getText(int c) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
    if (!p) return QString();
    return QString::fromUtf8(p, sqlite3_column_bytes(stmt_, c));
}
QByteArray Statement::getBlob(int c) const {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, c));
    return QByteArray(p, sqlite3_column_bytes(stmt_, c));
}
QVariant Statement::getValue(int c) const {
    switch (sqlite3_column_type(stmt_, c)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(getInt64(c));
    case SQLITE_FLOAT:
        return getDouble(c);
    case SQLITE_TEXT:
        return getText(c);
    case SQLITE_BLOB:
        return getBlob(c);
    default:
        return QVariant();
    }
}

CachedStatement::~CachedStatement() { s_->reset(); }
