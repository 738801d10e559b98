#include "companyfiles/ArchivosRetenidos.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/RegistroDestinos.h"

#include "core/UtilidadesCarpetas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ManejoFicheros {

namespace {

const QString kBloqueo = QStringLiteral(".lock");

QByteArray nativo(const QString& ruta) {
    return QFile::encodeName(ruta);
}

// An open descriptor of `ruta` holding its advisory lock, -1 when another
// open file holds it (or the file cannot be opened). The lock belongs to the
// open file, not to the process: a process that is gone, running or not yet
// reaped, holds none.
int tomarCerrojo(const QString& ruta, bool crear) {
    const int fd = ::open(nativo(ruta).constData(),
                          O_RDONLY | O_CLOEXEC | (crear ? O_CREAT : 0), 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when `fd` is still the file at `ruta` (nobody deleted it in between).
bool mismoArchivo(int fd, const QString& ruta) {
    struct stat abierto {}, enDisco {};
    return ::fstat(fd, &abierto) == 0 && ::stat(nativo(ruta).constData(), &enDisco) == 0 &&
           abierto.st_dev == enDisco.st_dev && abierto.st_ino == enDisco.st_ino;
}

// Running, not a process that has ended and waits to be reaped.
bool procesoVivo(qint64 pid) {
    if (pid <= 0 || pid > INT32_MAX) return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
    QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!estado.open(QIODevice::ReadOnly)) return true;
    const QByteArray linea = estado.readAll();
    const qsizetype fin = linea.lastIndexOf(')');
    return fin < 0 || linea.mid(fin + 2, 1) != "Z";
}

// Deletes the lock file `ruta` while holding its lock, so that nobody can
// have taken it in between.
bool borrarCerrojoLibre(const QString& ruta, const std::function<bool()>& ademas = {}) {
    const int fd = tomarCerrojo(ruta, false);
    if (fd < 0) return false;
    bool borrado = false;
    if (mismoArchivo(fd, ruta) && (!ademas || ademas()))
        borrado = ::unlink(nativo(ruta).constData()) == 0;
    ::close(fd);
    return borrado;
}

} // namespace

ArchivoTrabajo::ArchivoTrabajo(const QString& destino, const QString& etiqueta)
    : ruta_(destino + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()) +
            QLatin1Char('.') + etiqueta + QStringLiteral(".tmp")) {
    BorrarTrabajosHuerfanosEn(QFileInfo(destino).absolutePath());
    // The lock first, then the work file: a work file whose lock is free
    // belongs to nobody. A cleaner may delete a free lock file between its
    // creation here and its lock: then it is made again; one that holds it
    // for an instant to look at it is waited for.
    for (int intento = 0; intento < 100 && bloqueo_ < 0; ++intento) {
        if (intento > 0) ::usleep(2000);
        bloqueo_ = tomarCerrojo(ruta_ + kBloqueo, true);
        if (bloqueo_ < 0 && !QFileInfo::exists(ruta_ + kBloqueo)) break; // a folder not written
        if (bloqueo_ >= 0 && !mismoArchivo(bloqueo_, ruta_ + kBloqueo)) {
            ::close(bloqueo_);
            bloqueo_ = -1;
        }
    }
    BorrarBaseDatos(ruta_);
    AnotarTrabajoVivo(ruta_);
}

ArchivoTrabajo::~ArchivoTrabajo() {
    borrar();
    if (bloqueo_ >= 0) {
        ::unlink(nativo(ruta_ + kBloqueo).constData());
        ::close(bloqueo_);
    }
    QuitarTrabajoVivo(ruta_);
}

void ArchivoTrabajo::borrar() {
    BorrarBaseDatos(ruta_);
}

bool BorrarBloqueoAbandonado(const QString& rutaBloqueo) {
    // The open company's own lock is not even opened: closing any descriptor
    // of it would drop the record lock its holder keeps beside the other.
    const BloqueoEmpresa& propio = bloqueoEmpresa();
    if (propio.tomado() &&
        BloqueoEmpresa::rutaBloqueo(propio.ruta()) == QFileInfo(rutaBloqueo).absoluteFilePath())
        return false;
    return borrarCerrojoLibre(rutaBloqueo, [&] {
        // A company lock holds its lock file locked for its whole life, and
        // writes its holder before it locks it: one just being made is
        // recognised by its holder, still running.
        QFile f(rutaBloqueo);
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QList<QByteArray> lineas = f.readAll().split('\n');
        // Without its holder (killed before it wrote it): once it is old
        // enough not to be one being written now.
        if (lineas.size() < 3)
            return QFileInfo(rutaBloqueo).lastModified().secsTo(QDateTime::currentDateTime()) > 10;
        bool ok = false;
        const qint64 pid = lineas[0].toLongLong(&ok);
        if (!ok || pid == QCoreApplication::applicationPid()) return false;
        const QString maquina = QString::fromUtf8(lineas[2]);
        if (!maquina.isEmpty() && maquina != QSysInfo::machineHostName()) return false;
        return !procesoVivo(pid);
    });
}

int BorrarTrabajosHuerfanosEn(const QString& carpeta, const QString& empresa, bool todosPorPid) {
    static const QRegularExpression conPid(
        QStringLiteral("^(.+)\\.(\\d+)\\.([^.]+)\\.tmp(-journal)?$"));
    static const QRegularExpression antiguo(
        QStringLiteral("^(.+)\\.(copia|clave|restaurar|\\d+)\\.tmp(-journal)?$"));
    try {
        int borrados = 0;
        const QDir dir(carpeta);
        if (!dir.exists()) return 0;
        auto borrar = [&](const QString& nombre) {
            if (QFile::remove(dir.filePath(nombre))) ++borrados;
        };
        // Work files with their lock: theirs is free once the run is gone.
        const QStringList cerrojos =
            dir.entryList({QStringLiteral("*.tmp.lock")}, QDir::Files | QDir::Hidden);
        for (const QString& cerrojo : cerrojos) {
            const QString trabajo = cerrojo.chopped(kBloqueo.size());
            if (!conPid.match(trabajo).hasMatch()) continue;
            if (borrarCerrojoLibre(dir.filePath(cerrojo), [&] {
                    borrar(trabajo + QStringLiteral("-journal"));
                    borrar(trabajo);
                    return true;
                }))
                ++borrados;
        }
        // Work files without a lock (older runs): by the pid in their name,
        // those of the caller's company (or all of them) only.
        const QStringList archivos = dir.entryList(
            {QStringLiteral("*.tmp"), QStringLiteral("*.tmp-journal")}, QDir::Files | QDir::Hidden);
        for (const QString& nombre : archivos) {
            const QRegularExpressionMatch m = conPid.match(nombre);
            const QString trabajo = m.hasMatch() && !m.captured(4).isEmpty()
                                        ? nombre.chopped(int(qstrlen("-journal")))
                                        : nombre;
            if (m.hasMatch() && QFileInfo::exists(dir.filePath(trabajo + kBloqueo))) continue;
            const bool propia = !empresa.isEmpty() && nombre.startsWith(empresa + QLatin1Char('.'));
            bool abandonado = false;
            if (m.hasMatch())
                abandonado = (todosPorPid || (propia && m.captured(1) == empresa)) &&
                             !procesoVivo(m.captured(2).toLongLong());
            else
                abandonado = propia && antiguo.match(nombre).hasMatch();
            if (abandonado) borrar(nombre);
        }
        // Company locks whose holder is gone.
        const QStringList bloqueos =
            dir.entryList({QStringLiteral("*.kvn.lock")}, QDir::Files | QDir::Hidden);
        for (const QString& b : bloqueos)
            if (BorrarBloqueoAbandonado(dir.filePath(b))) ++borrados;
        return borrados;
    } catch (...) {
        return 0;
    }
}

int BorrarTrabajosHuerfanos(const QString& rutaEmpresa) {
    const QFileInfo fi(rutaEmpresa);
    int n = BorrarTrabajosHuerfanosEn(fi.absolutePath(), fi.fileName());
    // The backup folder holds the saved versions and copies of every company.
    n += BorrarTrabajosHuerfanosEn(CarpetaBackUp(), {}, true);
    n += BorrarTrabajosHuerfanosEn(Utilidades::DirPersonal() + QStringLiteral("/Divisiones"));
    // The work copy of a merge.
    n += BorrarTrabajosHuerfanosEn(Utilidades::DirLocalData());
    // The last targets of a Save as and of a merge, wherever they were.
    for (const QString& carpeta : CarpetasDestino())
        if (carpeta != fi.absolutePath()) n += BorrarTrabajosHuerfanosEn(carpeta);
    return n;
}

} // namespace ManejoFicheros
