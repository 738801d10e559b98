#include "platform/TablaFilas.h"

#include "platform/Database.h"
#include "platform/DbError.h"

#include <sqlcipher/sqlite3.h>

#include <string>

namespace {

struct Filas {
    std::vector<qint64> valores;
    int columnas = 1;
    std::size_t cuantas() const { return valores.size() / std::size_t(columnas); }
};

struct Tabla {
    sqlite3_vtab base{};
    const Filas* filas = nullptr;
};

struct Cursor {
    sqlite3_vtab_cursor base{};
    std::size_t fila = 0;
};

const Filas* filasDe(sqlite3_vtab_cursor* c) { return reinterpret_cast<Tabla*>(c->pVtab)->filas; }

int conectar(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** tabla, char**) {
    const auto* filas = static_cast<const Filas*>(aux);
    std::string sql = "CREATE TABLE x(";
    for (int i = 0; i < filas->columnas; ++i) {
        if (i > 0) sql += ", ";
        sql += "c" + std::to_string(i) + " INTEGER";
    }
    sql += ")";
    const int rc = sqlite3_declare_vtab(db, sql.c_str());
    if (rc != SQLITE_OK) return rc;
    auto* t = new Tabla;
    t->filas = filas;
    *tabla = &t->base;
    return SQLITE_OK;
}

int desconectar(sqlite3_vtab* tabla) {
    delete reinterpret_cast<Tabla*>(tabla);
    return SQLITE_OK;
}

int mejorIndice(sqlite3_vtab* tabla, sqlite3_index_info* info) {
    const std::size_t n = reinterpret_cast<Tabla*>(tabla)->filas->cuantas();
    info->estimatedCost = double(n);
    info->estimatedRows = sqlite3_int64(n);
    return SQLITE_OK;
}

int abrirCursor(sqlite3_vtab*, sqlite3_vtab_cursor** cursor) {
    auto* c = new Cursor;
    *cursor = &c->base;
    return SQLITE_OK;
}

int cerrarCursor(sqlite3_vtab_cursor* cursor) {
    delete reinterpret_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

int filtrar(sqlite3_vtab_cursor* cursor, int, const char*, int, sqlite3_value**) {
    reinterpret_cast<Cursor*>(cursor)->fila = 0;
    return SQLITE_OK;
}

int siguiente(sqlite3_vtab_cursor* cursor) {
    ++reinterpret_cast<Cursor*>(cursor)->fila;
    return SQLITE_OK;
}

int alFinal(sqlite3_vtab_cursor* cursor) {
    return reinterpret_cast<Cursor*>(cursor)->fila >= filasDe(cursor)->cuantas();
}

int columna(sqlite3_vtab_cursor* cursor, sqlite3_context* ctx, int i) {
    const Filas* f = filasDe(cursor);
    const std::size_t fila = reinterpret_cast<Cursor*>(cursor)->fila;
    sqlite3_result_int64(ctx, f->valores[fila * std::size_t(f->columnas) + std::size_t(i)]);
    return SQLITE_OK;
}

int idFila(sqlite3_vtab_cursor* cursor, sqlite3_int64* id) {
    *id = sqlite3_int64(reinterpret_cast<Cursor*>(cursor)->fila) + 1;
    return SQLITE_OK;
}

const sqlite3_module kModulo = {
    0,            // iVersion
    nullptr,      // xCreate: only eponymous, never in the file's schema
    conectar,     // xConnect
    mejorIndice,  // xBestIndex
    desconectar,  // xDisconnect
    nullptr,      // xDestroy
    abrirCursor,  // xOpen
    cerrarCursor, // xClose
    filtrar,      // xFilter
    siguiente,    // xNext
    alFinal,      // xEof
    columna,      // xColumn
    idFila,       // xRowid
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

void TablaFilas::registrar(Database& db, const char* nombre, std::vector<qint64> valores, int columnas) {
    auto* filas = new Filas{std::move(valores), columnas < 1 ? 1 : columnas};
    // The engine frees the rows when the connection closes (or at once when
    // the call fails).
    const int rc = sqlite3_create_module_v2(db.handle(), nombre, &kModulo, filas,
                                            [](void* p) { delete static_cast<Filas*>(p); });
    if (rc != SQLITE_OK) lanzarErrorSqlite(db.handle(), rc);
}
