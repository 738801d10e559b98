#include "platform/VfsBufer.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace VfsBufer {

namespace {

constexpr int kBloque = 64 * 1024; // what one read brings in (the same limit)
constexpr int kBloques = 16;              // blocks kept
// Writes gathered before they go out. The layer below writes at most 128 KB
// in one call (it masks larger sizes), so a block stays under that.
constexpr int kEscritura = 64 * 1024;

struct Bloque {
    sqlite3_int64 inicio = -1;
    int valido = 0;
    std::vector<unsigned char> datos;
};

struct Estado {
    bool buferar = false; // only the database file itself; journals go straight
    std::vector<unsigned char> escrito;
    sqlite3_int64 inicioEscrito = 0;
    int largoEscrito = 0;
    Bloque bloques[kBloques];
    int siguiente = 0;
};

// The engine allocates szOsFile bytes: this header, then the file of the
// layer below.
struct Archivo {
    sqlite3_file base;
    Estado* estado;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_vfs* inferior = nullptr;
sqlite3_vfs propio;
sqlite3_io_methods metodos;

Archivo* de(sqlite3_file* f) {
    return reinterpret_cast<Archivo*>(f);
}

int vaciar(Archivo* a) {
    Estado* e = a->estado;
    if (!e || e->largoEscrito == 0) return SQLITE_OK;
    const int rc =
        a->real()->pMethods->xWrite(a->real(), e->escrito.data(), e->largoEscrito, e->inicioEscrito);
    e->largoEscrito = 0;
    return rc;
}

void olvidarLecturas(Estado* e) {
    for (Bloque& b : e->bloques) {
        b.inicio = -1;
        b.valido = 0;
    }
}

int cerrar(sqlite3_file* f) {
    Archivo* a = de(f);
    const int rc = vaciar(a);
    const int rc2 = a->real()->pMethods ? a->real()->pMethods->xClose(a->real()) : SQLITE_OK;
    delete a->estado;
    a->estado = nullptr;
    return rc != SQLITE_OK ? rc : rc2;
}

int leer(sqlite3_file* f, void* destino, int largo, sqlite3_int64 desde) {
    Archivo* a = de(f);
    Estado* e = a->estado;
    sqlite3_file* r = a->real();
    if (!e->buferar) return r->pMethods->xRead(r, destino, largo, desde);
    if (e->largoEscrito > 0 && desde < e->inicioEscrito + e->largoEscrito &&
        desde + largo > e->inicioEscrito) {
        const int rc = vaciar(a);
        if (rc != SQLITE_OK) return rc;
    }
    const sqlite3_int64 inicio = desde - desde % kBloque;
    if (largo <= 0 || desde + largo > inicio + kBloque)
        return r->pMethods->xRead(r, destino, largo, desde);
    for (const Bloque& b : e->bloques) {
        if (b.inicio == inicio && desde + largo <= inicio + b.valido) {
            std::memcpy(destino, b.datos.data() + (desde - inicio), size_t(largo));
            return SQLITE_OK;
        }
    }
    Bloque& b = e->bloques[e->siguiente];
    e->siguiente = (e->siguiente + 1) % kBloques;
    b.inicio = -1;
    b.valido = 0;
    b.datos.resize(kBloque);
    const int rc = r->pMethods->xRead(r, b.datos.data(), kBloque, inicio);
    if (rc == SQLITE_OK) {
        b.valido = kBloque;
    } else if (rc == SQLITE_IOERR_SHORT_READ) {
        // The end of the file: the part of the block it holds.
        sqlite3_int64 tamano = 0;
        if (r->pMethods->xFileSize(r, &tamano) != SQLITE_OK) return r->pMethods->xRead(r, destino, largo, desde);
        b.valido = int(std::max<sqlite3_int64>(0, std::min<sqlite3_int64>(kBloque, tamano - inicio)));
    } else {
        return rc;
    }
    b.inicio = inicio;
    if (desde + largo <= inicio + b.valido) {
        std::memcpy(destino, b.datos.data() + (desde - inicio), size_t(largo));
        return SQLITE_OK;
    }
    return r->pMethods->xRead(r, destino, largo, desde); // past the end: the layer below says so
}

int escribir(sqlite3_file* f, const void* origen, int largo, sqlite3_int64 desde) {
    Archivo* a = de(f);
    Estado* e = a->estado;
    sqlite3_file* r = a->real();
    if (!e->buferar) return r->pMethods->xWrite(r, origen, largo, desde);
    olvidarLecturas(e);
    if (e->largoEscrito > 0 && desde == e->inicioEscrito + e->largoEscrito &&
        e->largoEscrito + largo <= kEscritura) {
        std::memcpy(e->escrito.data() + e->largoEscrito, origen, size_t(largo));
        e->largoEscrito += largo;
        return SQLITE_OK;
    }
    const int rc = vaciar(a);
    if (rc != SQLITE_OK) return rc;
    if (largo <= 0 || largo > kEscritura) return r->pMethods->xWrite(r, origen, largo, desde);
    std::memcpy(e->escrito.data(), origen, size_t(largo));
    e->inicioEscrito = desde;
    e->largoEscrito = largo;
    return SQLITE_OK;
}

int truncar(sqlite3_file* f, sqlite3_int64 tamano) {
    Archivo* a = de(f);
    const int rc = vaciar(a);
    if (rc != SQLITE_OK) return rc;
    olvidarLecturas(a->estado);
    return a->real()->pMethods->xTruncate(a->real(), tamano);
}

int sincronizar(sqlite3_file* f, int flags) {
    Archivo* a = de(f);
    const int rc = vaciar(a);
    if (rc != SQLITE_OK) return rc;
    return a->real()->pMethods->xSync(a->real(), flags);
}

int tamanoArchivo(sqlite3_file* f, sqlite3_int64* tamano) {
    Archivo* a = de(f);
    const int rc = vaciar(a);
    if (rc != SQLITE_OK) return rc;
    return a->real()->pMethods->xFileSize(a->real(), tamano);
}

int bloquear(sqlite3_file* f, int nivel) {
    Archivo* a = de(f);
    // A new read transaction reads the file as it is now.
    if (nivel == SQLITE_LOCK_SHARED) olvidarLecturas(a->estado);
    return a->real()->pMethods->xLock(a->real(), nivel);
}

int desbloquear(sqlite3_file* f, int nivel) {
    Archivo* a = de(f);
    const int rc = vaciar(a);
    if (rc != SQLITE_OK) return rc;
    return a->real()->pMethods->xUnlock(a->real(), nivel);
}

int reservado(sqlite3_file* f, int* salida) {
    return de(f)->real()->pMethods->xCheckReservedLock(de(f)->real(), salida);
}

int control(sqlite3_file* f, int op, void* arg) {
    Archivo* a = de(f);
    const int rc = vaciar(a);
    if (rc != SQLITE_OK) return rc;
    return a->real()->pMethods->xFileControl(a->real(), op, arg);
}

int sector(sqlite3_file* f) {
    return de(f)->real()->pMethods->xSectorSize(de(f)->real());
}

int caracteristicas(sqlite3_file* f) {
    return de(f)->real()->pMethods->xDeviceCharacteristics(de(f)->real());
}

int abrir(sqlite3_vfs*, const char* nombre, sqlite3_file* f, int flags, int* flagsSalida) {
    Archivo* a = de(f);
    a->base.pMethods = nullptr;
    a->estado = nullptr;
    const int rc = inferior->xOpen(inferior, nombre, a->real(), flags, flagsSalida);
    if (rc != SQLITE_OK) return rc;
    a->estado = new (std::nothrow) Estado;
    if (a->estado) {
        a->estado->buferar = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        if (a->estado->buferar) {
            try {
                a->estado->escrito.resize(kEscritura);
            } catch (...) {
                delete a->estado;
                a->estado = nullptr;
            }
        }
    }
    if (!a->estado) {
        if (a->real()->pMethods) a->real()->pMethods->xClose(a->real());
        return SQLITE_NOMEM;
    }
    a->base.pMethods = &metodos;
    return SQLITE_OK;
}

} // namespace

const char* nombre() {
    static std::once_flag una;
    static bool registrado = false;
    std::call_once(una, [] {
        if (sqlite3_initialize() != SQLITE_OK) return;
        inferior = sqlite3_vfs_find(nullptr);
        if (!inferior) return;
        propio = *inferior;
        propio.szOsFile = int(sizeof(Archivo)) + inferior->szOsFile;
        propio.zName = "kvbufer";
        propio.pNext = nullptr;
        propio.xOpen = &abrir;
        metodos = {};
        metodos.iVersion = 1; // no shared memory, no memory mapping
        metodos.xClose = &cerrar;
        metodos.xRead = &leer;
        metodos.xWrite = &escribir;
        metodos.xTruncate = &truncar;
        metodos.xSync = &sincronizar;
        metodos.xFileSize = &tamanoArchivo;
        metodos.xLock = &bloquear;
        metodos.xUnlock = &desbloquear;
        metodos.xCheckReservedLock = &reservado;
        metodos.xFileControl = &control;
        metodos.xSectorSize = &sector;
        metodos.xDeviceCharacteristics = &caracteristicas;
        registrado = sqlite3_vfs_register(&propio, 0) == SQLITE_OK;
    });
    return registrado ? propio.zName : nullptr;
}

} // namespace VfsBufer
