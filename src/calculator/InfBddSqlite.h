#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// A small read-only view of an SQLite or SQLCipher file for the database
// viewer: open with an optional key, prepare, bind, step and read columns.
namespace abx::InfBddSqlite {

class Sentencia;

class Base {
public:
    Base() = default;
    ~Base();
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    // Opens the file read-only; the result code of the open (SQLITE_OK = 0).
    int abrir(const QString& ruta);
    // Gives the key of an encrypted file; the buffer is wiped after use.
    void clave(QByteArray clave);
    // Reads the schema once: 0 when the file is a readable database, SQLITE_NOTADB
    // when it is encrypted under another key (or no database at all).
    int probar();
    void cerrar();
    bool abierta() const { return db_ != nullptr; }
    sqlite3* manejador() const { return db_; }
    QString error() const;

private:
    sqlite3* db_ = nullptr;
};

class Sentencia {
public:
    Sentencia(const Base& b, const QString& sql);
    ~Sentencia();
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    bool valida() const { return st_ != nullptr; }
    int codigo() const { return rc_; }
    void enlazar(int i, double v);
    void enlazar(int i, std::int64_t v);
    void enlazar(int i, const QString& v);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int paso();
    int tipo(int col) const; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
    double real(int col) const;
    std::int64_t entero(int col) const;
    QString texto(int col) const;
    QString tipoDeclarado(int col) const;

private:
    sqlite3_stmt* st_ = nullptr;
    int rc_ = 0;
};

// Whether a file that SQLite cannot read could be an encrypted database:
// whole pages of at least 512 bytes whose first page looks random. Text and
// most other files are no database at all, and no key would open them.
bool PuedeEstarCifrada(const QString& ruta);

// An identifier between double quotes, inner quotes doubled.
QString Identificador(const QString& nombre);

} // namespace abx::InfBddSqlite
