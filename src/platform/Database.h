#pragma once

#include "platform/Statement.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

struct sqlite3;

// One connection to an SQLite/SQLCipher database. Owns the handle and a cache
// of prepared statements for hot queries; registers the text collation and
// turns on foreign keys. Not copyable.
class Database {
public:
    enum Modo { LecturaEscritura, SoloLectura, Crear };

    Database() = default;
    // Opens (or with Crear creates) the file. A non-empty key is applied before
    // the first read, so a wrong key shows as DbCodigo::ClaveIncorrecta on the
    // first statement. The key buffer is wiped by the caller (see ClaveSegura).
    // `vfs`: the engine's file layer to open it through (its default when null).
    Database(const QString& ruta, Modo modo = LecturaEscritura, const QByteArray& clave = {},
             const char* vfs = nullptr);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    Database(Database&& otro) noexcept;
    Database& operator=(Database&& otro) noexcept;

    void abrir(const QString& ruta, Modo modo = LecturaEscritura, const QByteArray& clave = {},
               const char* vfs = nullptr);
    void cerrar();
    // Called on the thread that closes any open connection, before it closes
    // (also when another is moved into it or it is opened anew): work the
    // layers above run on its file beside it ends first. A plain function,
    // set once; null removes it.
    using AntesDeCerrar = void (*)(const Database&);
    static void ponerAntesDeCerrar(AntesDeCerrar f);
    bool abierta() const { return db_ != nullptr; }
    const QString& ruta() const { return ruta_; }

    // Runs one or more statements that take no outside values.
    void exec(const char* sql);
    void exec(const QString& sql);

    Statement prepare(const QString& sql);
    Statement prepare(const char* sql) { return prepare(QString::fromUtf8(sql)); }
    // A prepared statement kept for the life of the connection; reset when the
    // returned handle goes out of scope.
    CachedStatement cached(const char* sql);

    qint64 lastInsertId() const;
    int changes() const;
    // Where the open file stands: it differs after every new opening, every row
    // written through this connection (even when rolled back) and every
    // commit of another connection to the same file. Readers that keep what
    // they read compare it to know whether to read again.
    struct Estado {
        quint64 apertura = 0;
        qint64 cambios = 0;
        qint64 version = 0;
        bool operator==(const Estado&) const = default;
    };
    Estado estado() const;
    bool enTransaccion() const;
    // Runs a single-value query (no parameters) and returns its first column.
    QVariant valor(const char* sql);

    // Changes or removes (empty key) the encryption key of the open file.
    void cambiarClave(const QByteArray& clave);

    // Calls `f` every `pasos` engine steps of the statements that run while it
    // is set (an empty function removes it): a long statement can keep a
    // window drawn. `f` must not use this connection.
    void ponerProgreso(std::function<void()> f, int pasos = 4000);
    // While `corte` is set (null: none), a statement of this connection that
    // runs when it becomes true gives up within a few hundred engine steps
    // with SQLITE_INTERRUPT; beside any progress function.
    void ponerCorte(const std::atomic<bool>* corte);

    sqlite3* handle() const { return db_; }
    // Differs at every opening of the connection (0 while it was never open).
    quint64 apertura() const { return apertura_; }

private:
    void configurar(Modo modo);
    sqlite3* db_ = nullptr;
    quint64 apertura_ = 0;
    QString ruta_;
    std::map<std::string, std::unique_ptr<Statement>> cache_;
    // What the engine's progress handler runs; it lives on the heap, so a
    // moved connection keeps it at the address the engine holds.
    struct Progreso {
        std::function<void()> f;
        int pasos = 4000;   // engine steps between two calls of f
        int cada = 1;       // f runs every `cada` calls of the handler
        int cuenta = 0;
        const std::atomic<bool>* corte = nullptr;
    };
    void instalarProgreso();
    std::unique_ptr<Progreso> progreso_;
};

// A byte buffer that is overwritten with zeros when it goes away: holds a key.
class ClaveSegura {
public:
    explicit ClaveSegura(const QString& texto) : bytes_(texto.toUtf8()) {}
    ~ClaveSegura() { bytes_.fill('\0'); }
    ClaveSegura(const ClaveSegura&) = delete;
    ClaveSegura& operator=(const ClaveSegura&) = delete;
    const QByteArray& bytes() const { return bytes_; }
    bool vacia() const { return bytes_.isEmpty(); }

private:
    QByteArray bytes_;
};
