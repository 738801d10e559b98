#include "companyfiles/ManejoFicherosCopias.h"

#include "companyfiles/EsperaLarga.h"
#include "companyfiles/VersionEmpresa.h"
#include "core/UtilidadesCarpetas.h"
#include "platform/Backup.h"
#include "platform/CifradoRapido.h"
#include "platform/Database.h"
#include "platform/Disco.h"
#include "platform/DbError.h"
#include "platform/ExportacionCifrada.h"
#include "platform/Rutas.h"
#include "platform/VfsBufer.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLockFile>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ManejoFicheros {

namespace {

constexpr int kErrorArchivo = 75; // path or file access error

[[noreturn]] void fallo(const QString& descripcion) {
    throw KvError(kErrorArchivo, QStringLiteral("ManejoFicheros"), descripcion);
}

std::function<void(const QString&)>& interruptor() {
    static std::function<void(const QString&)> f;
    return f;
}

// Flushes a file (or a folder's entries) to the disk.
void sincronizar(const QString& ruta) {
    if (!Disco::sincronizar(ruta)) fallo(QStringLiteral("No se puede escribir en el disco %1").arg(ruta));
}

} // namespace

QString CarpetaBackUp() {
    return Utilidades::DirPersonal() + QStringLiteral("/BackUp");
}

QString RutaBackUp(const QString& nombreEmpresa, const QString& extension) {
    return CarpetaBackUp() + QLatin1Char('/') + nombreEmpresa + QLatin1Char('.') + extension;
}

QByteArray claveParaArchivo(const QString& ruta, const QByteArray& clave) {
    return BaseDatos::EsArchivoSQLite(ruta) ? QByteArray() : clave;
}

namespace {

// Opens the file read-only with its key and checks it at the level asked.
// Read in large blocks: a check reads every page, one at a time.
void comprobar(Database& db, Comprobacion nivel) {
    if (nivel == Comprobacion::Apertura) {
        db.valor("SELECT count(*) FROM sqlite_master");
        return;
    }
    const bool sano = nivel == Comprobacion::Completa ? Backup::integro(db) : Backup::integroRapido(db);
    if (!sano)
        throw DbError(DbCodigo::FormatoNoReconocido, 11,
                      QStringLiteral("El archivo no ha superado la comprobación de integridad."));
}

} // namespace

void ComprobarArchivo(const QString& ruta, const QByteArray& clave, Comprobacion nivel) {
    if (nivel == Comprobacion::Hecha) return;
    Database db(ruta, Database::SoloLectura, claveParaArchivo(ruta, clave), VfsBufer::nombre());
    EsperaLarga espera(QStringLiteral("Comprobando el archivo ..."), QFileInfo(ruta).size());
    // Even the first read of an encrypted file derives its key, a step of
    // tenths of a second: off the thread that draws the window.
    espera.ejecutar([&] { comprobar(db, nivel); });
}

void ComprobarYVolcar(const QString& ruta, const QByteArray& clave, Comprobacion nivel,
                      const std::atomic<bool>* parar) {
    if (nivel != Comprobacion::Hecha) {
        Database db(ruta, Database::SoloLectura, claveParaArchivo(ruta, clave), VfsBufer::nombre());
        if (parar) {
            sqlite3* h = db.handle();
            db.ponerProgreso([parar, h] {
                if (parar->load(std::memory_order_relaxed)) sqlite3_interrupt(h);
            }, 20000);
        }
        try {
            comprobar(db, nivel);
        } catch (...) {
            if (parar && *parar) throw Detenido();
            throw;
        }
    }
    if (!parar) {
        sincronizar(ruta);
        return;
    }
    // A flush cannot be cut: it runs on a thread of its own that owns all it
    // uses, and a stop leaves it to end alone (the file it flushes goes anyway).
    auto estado = std::make_shared<std::atomic<int>>(0); // 1 flushed, 2 failed
    std::thread([estado, ruta] {
        try {
            sincronizar(ruta);
            *estado = 1;
        } catch (...) {
            *estado = 2;
        }
    }).detach();
    while (*estado == 0) {
        if (*parar) throw Detenido();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (*estado == 2) fallo(QStringLiteral("No se puede escribir en el disco %1").arg(ruta));
}

namespace {

struct Comprobada {
    QString ruta;
    Database::Estado estado;
};

Comprobada& comprobada() {
    static Comprobada c;
    return c;
}

} // namespace

void AnotarComprobada(const Database& db) {
    comprobada() = {db.ruta(), db.estado()};
}

bool ComprobadaSinCambios(const Database& db) {
    const Comprobada& c = comprobada();
    return db.abierta() && !c.ruta.isEmpty() && c.ruta == db.ruta() && c.estado == db.estado();
}

void ReemplazarArchivo(const QString& nuevo, const QString& destino, const QByteArray& clave,
                       Comprobacion nivel, const std::function<void()>& aLaVez) {
    // The flush to disk (and the caller's step beside it) runs on its own
    // thread while the file is checked: the check reads what the system
    // holds, the flush only writes it out. Both end before the rename.
    std::exception_ptr errorHilo;
    std::atomic<bool> hecho{false};
    std::thread hilo([&] {
        try {
            sincronizar(nuevo);
            if (aLaVez) aLaVez();
        } catch (...) {
            errorHilo = std::current_exception();
        }
        hecho = true;
    });
    // Joined on every way out: the thread uses this frame's values.
    struct Unir {
        std::thread& t;
        ~Unir() {
            if (t.joinable()) t.join();
        }
    } unir{hilo};
    puntoInterrupcion(QStringLiteral("reemplazo"));
    ComprobarArchivo(nuevo, clave, nivel);
    if (!hecho) {
        EsperaLarga espera(QStringLiteral("Escribiendo en el disco ..."), QFileInfo(nuevo).size());
        espera.ejecutar([&] { hilo.join(); });
    }
    if (hilo.joinable()) hilo.join();
    if (errorHilo) std::rethrow_exception(errorHilo);
    // The rename and the flush of the folder wait on a busy disk.
    EsperaLarga espera(QStringLiteral("Escribiendo en el disco ..."), QFileInfo(nuevo).size());
    espera.ejecutar([&] { PonerEnSuLugar(nuevo, destino); });
}

void PonerEnSuLugar(const QString& nuevo, const QString& destino) {
    if (!Disco::renombrar(nuevo, destino))
        fallo(QStringLiteral("No se puede reemplazar %1: %2")
                  .arg(destino, QString::fromLocal8Bit(std::strerror(errno))));
}

namespace {

// The page copy of a company into a file, with the wait window.
void copiarConEspera(Database& origen, const QString& ruta, const QByteArray& clave) {
    EsperaLarga espera(QStringLiteral("Copiando la empresa ..."), QFileInfo(origen.ruta()).size());
    QElapsedTimer reloj;
    reloj.start();
    Backup::copiarAArchivo(origen, ruta, clave, [&](int hechas, int total) {
        espera.comprobarDetener();
        if (reloj.elapsed() < 100) return;
        reloj.restart();
        espera.avance(total > 0 ? int(qint64(hechas) * 100 / total) : -1);
        espera.refrescar();
    });
}

} // namespace

void CopiarEmpresa(Database& origen, const QString& destino, const QByteArray& clave,
                   Comprobacion nivel) {
    const QByteArray k = claveParaArchivo(origen.ruta(), clave);
    const std::unique_ptr<ArchivoTrabajo> trabajo = CopiarEmpresaATrabajo(origen, destino, k);
    ReemplazarArchivo(trabajo->ruta(), destino, k, nivel);
}

std::unique_ptr<ArchivoTrabajo> CopiarEmpresaATrabajo(Database& origen, const QString& destino,
                                                      const QByteArray& clave) {
    auto trabajo = std::make_unique<ArchivoTrabajo>(destino, QStringLiteral("copia"));
    copiarConEspera(origen, trabajo->ruta(), clave);
    puntoInterrupcion(QStringLiteral("copia"));
    return trabajo;
}

void CopiarEmpresaEn(Database& origen, const QString& trabajo, const QByteArray& clave) {
    copiarConEspera(origen, trabajo, claveParaArchivo(origen.ruta(), clave));
    puntoInterrupcion(QStringLiteral("copia"));
}

void ExportarEmpresa(Database& origen, const QString& destino, const QByteArray& clave,
                     const std::atomic<bool>* parar) {
    const qint64 tamano = QFileInfo(origen.ruta()).size();
    EsperaLarga espera(QStringLiteral("Escribiendo la empresa ..."), tamano);
    BorrarBaseDatos(destino);
    if (!clave.isEmpty()) {
        // A plain company given a key: its b-trees are written anew on
        // several threads (ExportacionCifrada); what that does not handle
        // goes through the engine's export below.
        ExportacionCifrada directa(origen, clave);
        directa.ponerParada(parar ? parar : espera.senalDetener());
        bool hecho = false;
        if (directa.posible()) {
            try {
                espera.ejecutar([&] { hecho = directa.escribir(destino); },
                                [&] { return directa.porcentaje(); });
            } catch (const ExportacionCifrada::Parada&) {
                throw Detenido();
            }
        }
        if (hecho) return;
        espera.comprobarDetener();
    }
    EsperaLarga::Seguimiento seguimiento(espera, origen,
                                         [&] { return PorcentajeEscrito(destino, tamano); });
    // The connection may have been opened without the create flag, which
    // ATTACH inherits: the new file must exist (empty) beforehand.
    {
        QFile nuevo(destino);
        if (!nuevo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fallo(QStringLiteral("No se puede crear ") + destino);
    }
    CifradoRapido::instalar();
    Statement adjuntar = origen.prepare("ATTACH DATABASE ? AS nueva KEY ?");
    // Written in large blocks: the engine writes one page per call.
    if (const char* vfs = VfsBufer::nombre())
        adjuntar.bind(1, QUrl::fromLocalFile(QFileInfo(destino).absoluteFilePath())
                                 .toString(QUrl::FullyEncoded) +
                             QStringLiteral("?vfs=") + QLatin1String(vfs));
    else
        adjuntar.bind(1, destino);
    adjuntar.bindClave(2, clave);
    adjuntar.exec();
    try {
        origen.exec("PRAGMA nueva.cache_size = -65536");
        origen.exec("PRAGMA nueva.synchronous = OFF"); // synced by the checked replace
        origen.exec("SELECT sqlcipher_export('nueva')");
        const int version = origen.valor("PRAGMA main.user_version").toInt();
        origen.exec(QStringLiteral("PRAGMA nueva.user_version = %1").arg(version));
    } catch (...) {
        try {
            origen.exec("DETACH DATABASE nueva");
        } catch (...) {
        }
        // Cut short by "Detener": the stop, not a failure.
        if (espera.detenido() || (parar && *parar)) throw Detenido();
        throw;
    }
    origen.exec("DETACH DATABASE nueva");
}

void CopiarAArchivoTrabajo(const QString& origen, const QString& trabajo) {
    if (!QFile::copy(origen, trabajo))
        fallo(QStringLiteral("No se puede copiar %1 en %2").arg(origen, trabajo));
    QFile::setPermissions(trabajo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                       QFile::ReadOther);
}

void CopiarArchivoCerrado(const QString& origen, const QString& destino, const QByteArray& clave,
                          Comprobacion nivel) {
    ArchivoTrabajo trabajo(destino, QStringLiteral("copia"));
    EsperaLarga espera(QStringLiteral("Copiando la empresa ..."), QFileInfo(origen).size());
    espera.ejecutar([&] { CopiarAArchivoTrabajo(origen, trabajo.ruta()); });
    puntoInterrupcion(QStringLiteral("copia"));
    ReemplazarArchivo(trabajo.ruta(), destino, clave, nivel);
}

void CopiarLiteral(const QString& origen, const QString& destino) {
    ArchivoTrabajo trabajo(destino, QStringLiteral("copia"));
    EsperaLarga espera(QStringLiteral("Copiando el archivo ..."), QFileInfo(origen).size());
    bool copiado = false;
    espera.ejecutar([&] { copiado = QFile::copy(origen, trabajo.ruta()); });
    if (!copiado) fallo(QStringLiteral("No se puede copiar %1 en %2").arg(origen, destino));
    espera.ejecutar([&] { sincronizar(trabajo.ruta()); });
    puntoInterrupcion(QStringLiteral("copia"));
    PonerEnSuLugar(trabajo.ruta(), destino);
}

bool BorrarBaseDatos(const QString& ruta) {
    QFile::remove(ruta + QStringLiteral("-journal"));
    if (QFileInfo::exists(ruta)) QFile::remove(ruta);
    return !QFileInfo::exists(ruta);
}

BloqueoEmpresa::BloqueoEmpresa() = default;
BloqueoEmpresa::~BloqueoEmpresa() = default;

QString BloqueoEmpresa::rutaBloqueo(const QString& rutaEmpresa) {
    return QFileInfo(rutaEmpresa).absoluteFilePath() + QStringLiteral(".lock");
}

bool BloqueoEmpresa::tomar(const QString& rutaEmpresa) {
    const QString absoluta = QFileInfo(rutaEmpresa).absoluteFilePath();
    if (tomado() && Rutas::mismoTexto(ruta_, absoluta)) return true;
    soltar();
    auto lock = std::make_unique<QLockFile>(rutaBloqueo(absoluta));
    lock->setStaleLockTime(0);
    // A holder killed and not yet reaped still has a process id, but no
    // longer the lock.
    if (!lock->tryLock(0) &&
        !(BorrarBloqueoAbandonado(rutaBloqueo(absoluta)) && lock->tryLock(0)))
        return false;
    lock_ = std::move(lock);
    ruta_ = absoluta;
    return true;
}

void BloqueoEmpresa::soltar() {
    lock_.reset();
    ruta_.clear();
}

bool BloqueoEmpresa::tomado() const {
    return lock_ && lock_->isLocked();
}

bool BloqueoEmpresa::ocupadoPorOtro(const QString& rutaEmpresa) {
    const QString absoluta = QFileInfo(rutaEmpresa).absoluteFilePath();
    const BloqueoEmpresa& propio = bloqueoEmpresa();
    if (propio.tomado() && Rutas::mismoTexto(propio.ruta(), absoluta)) return false;
    QLockFile prueba(rutaBloqueo(absoluta));
    prueba.setStaleLockTime(0);
    // Another look of this program (a split's targets are begun side by side)
    // holds it only for an instant: waited for a little.
    if (!prueba.tryLock(200) &&
        !(BorrarBloqueoAbandonado(rutaBloqueo(absoluta)) && prueba.tryLock(0)))
        return true;
    puntoInterrupcion(QStringLiteral("bloqueo"));
    prueba.unlock();
    return false;
}

BloqueoEmpresa& bloqueoEmpresa() {
    static BloqueoEmpresa b;
    return b;
}

void ponerInterruptor(std::function<void(const QString&)> f) {
    interruptor() = std::move(f);
}

void puntoInterrupcion(const QString& etapa) {
    if (interruptor()) interruptor()(etapa);
}

} // namespace ManejoFicheros
