#pragma once

#include "platform/KvError.h"

#include <functional>

struct sqlite3;

// Error numbers that callers test, as the original data engine numbered them.
namespace DbCodigo {
constexpr int ArchivoNoEncontrado = 3024; // file not found / cannot open
constexpr int Duplicado = 3022;           // duplicate value in a unique index
constexpr int SoloLectura = 3027;         // database or object is read-only
constexpr int ClaveIncorrecta = 3031;     // not a valid password
constexpr int RegistroRelacionado = 3201; // a related record is required
constexpr int Bloqueado = 3260;           // locked by another user
constexpr int ValorRequerido = 3314;      // a required field is Null
constexpr int TextoVacio = 3315;          // a field cannot be a zero-length text
constexpr int FormatoNoReconocido = 3343; // unrecognised database format
constexpr int Generico = 3146;            // any other engine failure
} // namespace DbCodigo

// A failure of the database engine: the mapped number, plus SQLite's extended
// result code for code that needs the detail.
class DbError : public KvError {
public:
    DbError(int numero, int codigoSqlite, QString descripcion)
        : KvError(numero, QStringLiteral("Motor de base de datos"), std::move(descripcion)),
          codigoSqlite_(codigoSqlite) {}
    int codigoSqlite() const { return codigoSqlite_; }

private:
    int codigoSqlite_;
};

// Maps an SQLite extended result code (and its message) to the program's number.
int mapearCodigoSqlite(int codigoExtendido, const QString& mensaje);

// Called with the connection whenever the engine finds a page of its file
// damaged (a read that met garbage), before the error is thrown: the program
// checks the file and offers the repair. The call must not throw and may come
// from any thread. An empty function removes it.
void ponerAvisoDano(std::function<void(sqlite3*)> aviso);

// Throws the DbError for the last failure on the connection.
[[noreturn]] void lanzarErrorSqlite(sqlite3* db, int codigo);
