#include "platform/Disco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Disco {

bool sincronizar(const QString& ruta) {
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

bool sincronizarCarpetaDe(const QString& ruta) {
    return sincronizar(QFileInfo(ruta).absolutePath());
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
        if (::mkdir(QFile::encodeName(c).constData(), 0777) != 0 && errno != EEXIST) return false;
        if (!sincronizarCarpetaDe(c)) return false;
    }
    return QFileInfo(ruta).isDir();
}

bool renombrar(const QString& nuevo, const QString& destino) {
    if (::rename(QFile::encodeName(nuevo).constData(), QFile::encodeName(destino).constData()) != 0)
        return false;
    return sincronizarCarpetaDe(destino);
}

bool reemplazar(const QString& nuevo, const QString& destino) {
    return sincronizar(nuevo) && renombrar(nuevo, destino);
}

bool copiar(const QString& origen, const QString& destino) {
    const QString nuevo = destino + QStringLiteral(".kavrelo-tmp");
    QFile::remove(nuevo);
    if (QFile::copy(origen, nuevo) && reemplazar(nuevo, destino)) return true;
    const int error = errno;
    QFile::remove(nuevo);
    errno = error;
    return false;
}

bool confirmar(QSaveFile& archivo) {
    return archivo.commit() && sincronizarCarpetaDe(archivo.fileName());
}

bool escribir(const QString& ruta, const QByteArray& datos) {
    QSaveFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size() && confirmar(f);
}

} // namespace Disco
