#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement: bind by index (1-based) or by name, step, read typed
// columns (0-based). Outside values always go in through bind().
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& otro) noexcept;
    Statement& operator=(Statement&& otro) noexcept;

    Statement& bind(int indice, int valor);
    Statement& bind(int indice, qint64 valor);
    Statement& bind(int indice, double valor);
    Statement& bind(int indice, bool valor) { return bind(indice, valor ? 1 : 0); }
    Statement& bind(int indice, const QString& valor);
    Statement& bind(int indice, const char* valor) { return bind(indice, QString::fromUtf8(valor)); }
    Statement& bind(int indice, const QByteArray& valor);
    // Text already in UTF-8 (bound as text, not as a blob).
    Statement& bindUtf8(int indice, const QByteArray& texto);
    // A key for ATTACH ... KEY ?: an empty text (not Null, which would reuse
    // the connection's own key) when the file has none.
    Statement& bindClave(int indice, const QByteArray& clave);
    Statement& bind(int indice, std::nullptr_t);
    Statement& bind(int indice, const QVariant& valor);
    template <typename T> Statement& bind(const char* nombre, const T& valor) {
        return bind(indiceDe(nombre), valor);
    }
    // Binds all values in order, starting at index 1.
    template <typename... T> Statement& bindAll(const T&... valores) {
        int i = 0;
        (bind(++i, valores), ...);
        return *this;
    }

    // Advances one row; true while there is a row to read.
    bool step();
    // Runs to the end (for statements that return no rows).
    void exec();
    void reset();

    int columnCount() const;
    QString columnName(int col) const;
    bool isNull(int col) const;
    int getInt(int col) const;
    qint64 getInt64(int col) const;
    double getDouble(int col) const;
    QString getText(int col) const;
    QByteArray getBlob(int col) const;
    QVariant getValue(int col) const;

    bool valido() const { return stmt_ != nullptr; }

private:
    int indiceDe(const char* nombre) const;
    void comprobar(int rc) const;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// A cached statement borrowed from its connection; clears bindings and resets
// when the borrower is done.
class CachedStatement {
public:
    explicit CachedStatement(Statement& s) : s_(&s) {}
    ~CachedStatement();
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;
    Statement* operator->() { return s_; }
    Statement& operator*() { return *s_; }

private:
    Statement* s_;
};
