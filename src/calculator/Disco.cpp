#include "calculator/Disco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace abx::Disco {

namespace {

std::function<bool(const QString&)>& falloInyectado() {
    static std::function<bool(const QString&)> f;
    return f;
}

} // namespace

void ponerFalloSincronizacion(std::function<bool(const QString&)> falla) { falloInyectado() = std::move(falla); }

bool sincronizar(const QString& ruta) {
    if (falloInyectado() && falloInyectado()(ruta)) {
        errno = EIO;
        return false;
    }
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

bool crearCarpeta(const QString& ruta) {
    // The folders missing, the outermost first.
    QStringList nuevas;
    for (QString c = QDir::cleanPath(QFileInfo(ruta).absoluteFilePath()); !QFileInfo::exists(c);
         c = QFileInfo(c).absolutePath()) {
        nuevas.prepend(c);
        if (QFileInfo(c).absolutePath() == c) break;
    }
    for (const QString& c : nuevas) {
        if (!QDir().mkdir(c) && !QFileInfo(c).isDir()) return false;
        if (!sincronizar(QFileInfo(c).absolutePath())) return false;
    }
    return QFileInfo(ruta).isDir();
}

bool confirmar(QSaveFile& archivo) {
    return archivo.commit() && sincronizar(QFileInfo(archivo.fileName()).absolutePath());
}

} // namespace abx::Disco
