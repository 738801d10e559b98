#include "platform/ExportacionCifrada.h"

#include "platform/ArbolNuevo.h"
#include "platform/Backup.h"
#include "platform/CifradoPaginas.h"
#include "platform/Database.h"
#include "platform/FormatoPagina.h"
#include "platform/KvError.h"
#include "platform/LectorArbol.h"

#include <QFile>
#include <QFileInfo>
#include <QVariant>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace FormatoPagina;

namespace {

constexpr int kMotorDelFormato = 3015002; // the release whose encrypted format is written
constexpr uint32_t kPaginaCopia = CifradoPaginas::kPagina;
constexpr int kErrorCopia = 75;
constexpr char kFirma[] = "SQLite format 3";

[[noreturn]] void falloCopia(const QString& descripcion) {
    throw KvError(kErrorCopia, QStringLiteral("ExportacionCifrada"), descripcion);
}

// The columns of a record (a row's payload): where each one's bytes are.
struct Columna {
    uint64_t tipo = 0;
    const unsigned char* datos = nullptr;
    size_t largo = 0;
};

size_t largoTipo(uint64_t tipo) {
    static constexpr size_t fijos[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (tipo < 10) return fijos[tipo];
    return size_t((tipo - 12) / 2);
}

bool columnas(const unsigned char* p, size_t largo, std::vector<Columna>& salida) {
    salida.clear();
    const unsigned char* fin = p + largo;
    uint64_t cabecera = 0;
    const int n = leerVarint(p, fin, cabecera);
    if (n == 0 || cabecera > largo) return false;
    const unsigned char* tipos = p + n;
    const unsigned char* datos = p + cabecera;
    while (tipos < p + cabecera) {
        Columna c;
        const int m = leerVarint(tipos, p + cabecera, c.tipo);
        if (m == 0 || c.tipo == 10 || c.tipo == 11) return false;
        tipos += m;
        c.largo = largoTipo(c.tipo);
        c.datos = datos;
        if (datos + c.largo > fin) return false;
        datos += c.largo;
        salida.push_back(c);
    }
    return true;
}

int64_t entero(const Columna& c) {
    if (c.tipo == 8) return 0;
    if (c.tipo == 9) return 1;
    if (c.tipo < 1 || c.tipo > 6) return -1;
    int64_t v = static_cast<signed char>(c.datos[0]);
    for (size_t i = 1; i < c.largo; ++i) v = v * 256 + c.datos[i];
    return v;
}

// The schema row `fila` with its rootpage column set to `raiz`.
std::vector<unsigned char> conRaiz(const std::vector<Columna>& fila, uint32_t raiz) {
    unsigned char numero[4];
    escribir4(numero, raiz);
    std::vector<Columna> nueva = fila;
    nueva[3].tipo = 4;
    nueva[3].datos = numero;
    nueva[3].largo = 4;
    size_t tipos = 0, cuerpo = 0;
    for (const Columna& c : nueva) {
        tipos += size_t(largoVarint(c.tipo));
        cuerpo += c.largo;
    }
    size_t cabecera = tipos + 1;
    if (size_t(largoVarint(cabecera)) > 1) cabecera = tipos + size_t(largoVarint(tipos + 2));
    std::vector<unsigned char> r(cabecera + cuerpo);
    size_t i = size_t(escribirVarint(r.data(), cabecera));
    for (const Columna& c : nueva) i += size_t(escribirVarint(r.data() + i, c.tipo));
    for (const Columna& c : nueva) {
        if (c.largo) std::memcpy(r.data() + i, c.datos, c.largo);
        i += c.largo;
    }
    return r;
}

// One schema row as read, and the tree it roots (if any).
struct Objeto {
    int64_t rowid = 0;
    std::vector<unsigned char> registro;
    uint32_t raiz = 0;
    LectorArbol::Tipo tipo = LectorArbol::Tipo::Ninguno;
    size_t paginas = 0;
    uint32_t raizNueva = 0;
};

struct Archivo {
    int fd = -1;
    ~Archivo() {
        if (fd >= 0) ::close(fd);
    }
};

void escribirEn(int fd, const unsigned char* datos, size_t largo, off_t donde) {
    while (largo > 0) {
        const ssize_t n = ::pwrite(fd, datos, std::min<size_t>(largo, 8u << 20), donde);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            falloCopia(QStringLiteral("No se puede escribir la copia: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC))));
        datos += n;
        largo -= size_t(n);
        donde += n;
    }
}

// The page of the copy that holds the engine's lock bytes (at its pending
// byte, 1 GiB into the file unless moved): the engine never stores anything
// in it, nor may the copy.
uint32_t paginaBloqueo() {
    const int byte = sqlite3_test_control(SQLITE_TESTCTRL_PENDING_BYTE, 0u);
    return uint32_t(unsigned(byte) / kPaginaCopia) + 1;
}

} // namespace

struct ExportacionCifrada::Datos {
    Database& origen;
    const QByteArray& clave;
    bool transaccion = false;
    int cambios = 0;
    const unsigned char* mapa = nullptr;
    size_t largo = 0;
    uint32_t tamPagina = 0;
    uint32_t util = 0;
    std::atomic<int64_t> leidas{0};
    bool posible = false;
    const std::atomic<bool>* parar = nullptr;

    Datos(Database& o, const QByteArray& k) : origen(o), clave(k) {}
    // Also when preparar() raised: the object is then never made.
    ~Datos() {
        if (mapa) ::munmap(const_cast<unsigned char*>(mapa), largo);
        if (transaccion) sqlite3_exec(origen.handle(), "COMMIT", nullptr, nullptr, nullptr);
    }
    Datos(const Datos&) = delete;
    Datos& operator=(const Datos&) = delete;
    bool preparar();
    bool escribir(int fd);
};

bool ExportacionCifrada::Datos::preparar() {
    if (!CifradoPaginas::admite(clave) || sqlite3_libversion_number() != kMotorDelFormato)
        return false;
    if (!origen.abierta() || !sqlite3_get_autocommit(origen.handle())) return false;
    if (origen.valor("PRAGMA main.journal_mode").toString().toLower() == QLatin1String("wal"))
        return false;
    origen.exec("BEGIN");
    transaccion = true;
    // The shared lock, and what is left to the engine's export.
    if (origen.valor("SELECT count(*) FROM main.sqlite_master "
                     "WHERE sql LIKE 'CREATE VIRTUAL%'")
            .toLongLong() != 0)
        return false;
    cambios = sqlite3_total_changes(origen.handle());
    const char* archivo = sqlite3_db_filename(origen.handle(), "main");
    if (!archivo || !*archivo) return false;
    const int fd = Backup::descriptorDelMotor(archivo);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size < 512) return false;
    largo = size_t(st.st_size);
    // Mapped through the engine's own descriptor: none of ours is opened
    // on the company (closing it would drop the engine's locks).
    void* m = ::mmap(nullptr, largo, PROT_READ, MAP_SHARED, fd, 0);
    if (m == MAP_FAILED) return false;
    mapa = static_cast<const unsigned char*>(m);
    const unsigned char* h = mapa;
    if (std::memcmp(h, kFirma, sizeof(kFirma)) != 0) return false; // encrypted
    tamPagina = leer2(h + 16) == 1 ? 65536 : leer2(h + 16);
    if (tamPagina < 512 || (tamPagina & (tamPagina - 1)) != 0 || largo % tamPagina != 0) return false;
    util = tamPagina - h[20];
    if (util < 480) return false;
    // Auto vacuum keeps pointer-map pages: left to the engine.
    if (leer4(h + 52) != 0 || leer4(h + 64) != 0) return false;
    // The size the header gives, when valid, is the file's.
    if (leer4(h + 92) == leer4(h + 24) && leer4(h + 28) != 0 && leer4(h + 28) != largo / tamPagina)
        return false;
    return true;
}

bool ExportacionCifrada::Datos::escribir(int fd) {
    const CifradoPaginas cifrado(clave);
    if (!cifrado.valida()) return false;
    // The schema, from page 1.
    std::vector<Objeto> objetos;
    std::vector<Columna> fila;
    bool sano = true;
    {
        LectorArbol esquema(mapa, largo, tamPagina, util);
        if (esquema.tipo(1) != LectorArbol::Tipo::Tabla) return false;
        sano = esquema.recorrer(1, [&](int64_t rowid, const unsigned char* datos, size_t n) {
            Objeto o;
            o.rowid = rowid;
            o.registro.assign(datos, datos + n);
            if (!columnas(datos, n, fila) || fila.size() < 5) {
                sano = false;
                return;
            }
            const int64_t raiz = entero(fila[3]);
            if (raiz < 0 || raiz > int64_t(largo / tamPagina)) sano = false;
            o.raiz = uint32_t(std::max<int64_t>(raiz, 0));
            if (o.raiz) {
                o.tipo = esquema.tipo(o.raiz);
                o.paginas = esquema.paginas(o.raiz);
                if (o.tipo == LectorArbol::Tipo::Ninguno) sano = false;
            }
            objetos.push_back(std::move(o));
        }) && sano;
    }
    if (!sano) return false;

    // The trees, largest first, one per thread; each takes the next pages
    // of the file a block at a time. Page 1 waits for the schema.
    std::vector<size_t> orden;
    for (size_t i = 0; i < objetos.size(); ++i)
        if (objetos[i].raiz) orden.push_back(i);
    std::sort(orden.begin(), orden.end(),
              [&](size_t a, size_t b) { return objetos[a].paginas > objetos[b].paginas; });
    std::atomic<size_t> siguiente{0};
    // Pages are counted in order as they are handed out; the engine's lock
    // page has no number of that count: the file pages from it on are one
    // further.
    const uint32_t bloqueo = paginaBloqueo();
    const auto enArchivo = [bloqueo](uint32_t n) { return n >= bloqueo ? n + 1 : n; };
    std::atomic<uint32_t> libre{2};
    std::atomic<bool> rechazado{false};
    std::exception_ptr error;
    std::mutex cerrojoError;
    // `n` pages for file page `primera` on, the lock page stepped over.
    const auto volcar = [&](unsigned char* paginas, uint32_t primera, uint32_t n) {
        const uint32_t antes = primera < bloqueo && primera + n > bloqueo ? bloqueo - primera : n;
        const auto tramo = [&](unsigned char* desde, uint32_t pagina, uint32_t cuantas) {
            if (cuantas == 0) return;
            if (!cifrado.cifrar(desde, pagina, cuantas))
                falloCopia(QStringLiteral("No se puede cifrar la copia"));
            escribirEn(fd, desde, size_t(cuantas) * kPaginaCopia, off_t(pagina - 1) * kPaginaCopia);
        };
        tramo(paginas, primera, antes);
        tramo(paginas + size_t(antes) * kPaginaCopia, bloqueo + 1, n - antes);
    };
    // Each block of a tree encrypted and written as soon as it is finished,
    // while the trees are still being built.
    const ArbolNuevo::Salida salida{[&](uint32_t n) { return enArchivo(libre.fetch_add(n)); }, volcar,
                                    bloqueo};
    auto trabajar = [&] {
        try {
            LectorArbol lector(mapa, largo, tamPagina, util);
            while (!rechazado) {
                const size_t i = siguiente.fetch_add(1);
                if (i >= orden.size()) break;
                Objeto& o = objetos[orden[i]];
                ArbolNuevo arbol(o.tipo == LectorArbol::Tipo::Indice, salida);
                if (!lector.recorrer(
                        o.raiz,
                        [&](int64_t rowid, const unsigned char* datos, size_t n) {
                            if (parar && parar->load(std::memory_order_relaxed)) throw Parada();
                            arbol.anadir(rowid, datos, n);
                        },
                        &leidas)) {
                    rechazado = true;
                    return;
                }
                o.raizNueva = arbol.terminar().raiz;
            }
        } catch (...) {
            const std::lock_guard<std::mutex> g(cerrojoError);
            if (!error) error = std::current_exception();
            rechazado = true;
        }
    };
    const size_t hilos = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    {
        std::vector<std::thread> grupo;
        for (size_t i = 1; i < std::min(hilos, orden.size()); ++i) grupo.emplace_back(trabajar);
        trabajar();
        for (std::thread& t : grupo) t.join();
    }
    if (error) std::rethrow_exception(error);
    if (rechazado) return false;

    // The schema with the new root pages, rooted at page 1.
    ArbolNuevo esquema(false, true);
    for (const Objeto& o : objetos) {
        if (!o.raiz) {
            esquema.anadir(o.rowid, o.registro.data(), o.registro.size());
            continue;
        }
        columnas(o.registro.data(), o.registro.size(), fila);
        const std::vector<unsigned char> r = conRaiz(fila, o.raizNueva);
        esquema.anadir(o.rowid, r.data(), r.size());
    }
    ArbolNuevo::Paginas p = esquema.terminar();
    if (p.raiz == 0) return false;
    // Page 1 of the tree is the file's, the others go after the trees.
    const uint32_t base = enArchivo(libre.fetch_add(p.cuantas() - 1));
    p.numerar([&](uint32_t n) { return n == 1 ? 1 : ArbolNuevo::paginaTras(base, n - 2, bloqueo); });
    const uint32_t total = enArchivo(libre.load() - 1);

    // The file header: this page size and reserve, the source's values.
    unsigned char* h = p.bytes.data();
    const unsigned char* s = mapa;
    std::memcpy(h, kFirma, sizeof(kFirma));
    escribir2(h + 16, kPaginaCopia);
    h[18] = 1;
    h[19] = 1;
    h[20] = CifradoPaginas::kReserva;
    h[21] = 64;
    h[22] = 32;
    h[23] = 32;
    escribir4(h + 24, 1);            // change counter
    escribir4(h + 28, total);        // pages
    std::memcpy(h + 40, s + 40, 12); // schema cookie, schema format, cache size
    std::memcpy(h + 56, s + 56, 8);  // text encoding, user version
    std::memcpy(h + 68, s + 68, 4);  // application id
    escribir4(h + 92, 1);            // the size above is valid for change 1
    escribir4(h + 96, uint32_t(sqlite3_libversion_number()));

    volcar(p.bytes.data(), 1, 1);
    volcar(p.bytes.data() + kPaginaCopia, base, p.cuantas() - 1);
    // A write through the connection while the window was drawn may have
    // reached the file during the read: the copy is not taken.
    return sqlite3_total_changes(origen.handle()) == cambios;
}

ExportacionCifrada::ExportacionCifrada(Database& origen, const QByteArray& clave)
    : d_(std::make_unique<Datos>(origen, clave)) {
    d_->posible = d_->preparar();
}

ExportacionCifrada::~ExportacionCifrada() = default;

void ExportacionCifrada::ponerParada(const std::atomic<bool>* parar) {
    d_->parar = parar;
}

bool ExportacionCifrada::posible() const {
    return d_->posible;
}

int ExportacionCifrada::porcentaje() const {
    if (d_->largo == 0) return -1;
    const int64_t leido = d_->leidas.load() * int64_t(d_->tamPagina);
    return int(std::min<int64_t>(99, leido * 100 / int64_t(d_->largo)));
}

bool ExportacionCifrada::escribir(const QString& destino) {
    if (!d_->posible) return false;
    const QByteArray ruta = QFile::encodeName(destino);
    bool hecho = false;
    {
        Archivo a{::open(ruta.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
        if (a.fd < 0)
            falloCopia(QStringLiteral("No se puede crear %1: %2")
                      .arg(destino, QString::fromLocal8Bit(std::strerror(errno))));
        try {
            hecho = d_->escribir(a.fd);
        } catch (...) {
            ::unlink(ruta.constData());
            throw;
        }
        const int fd = a.fd;
        a.fd = -1;
        if (::close(fd) != 0 && hecho)
            falloCopia(QStringLiteral("No se puede escribir la copia: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (!hecho) ::unlink(ruta.constData());
    return hecho;
}
