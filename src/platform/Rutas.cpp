#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// The path with its links resolved as far as the disk lets: the file's own
// canonical path when it exists, else its folder's plus the name.
QString resuelta(const QString& ruta) {
    const QFileInfo fi(ruta);
    const QString propia = fi.canonicalFilePath();
    if (!propia.isEmpty()) return propia;
    const QString carpeta = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (!carpeta.isEmpty()) return carpeta + QLatin1Char('/') + fi.fileName();
    return QDir::cleanPath(fi.absoluteFilePath());
}

// The file system's own name for a file that exists: its device and node.
// A second hard link to a file is that file.
bool mismoNodo(const QString& a, const QString& b, bool& existen) {
    struct stat sa {}, sb {};
    existen = ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0;
    return existen && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

namespace Rutas {

bool mismoTexto(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseSensitive) == 0;
}

bool mismoArchivo(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    bool existen = false;
    if (mismoNodo(a, b, existen)) return true;
    return !existen && mismoTexto(resuelta(a), resuelta(b));
}

qsizetype indiceEn(const QStringList& lista, const QString& ruta, qsizetype desde) {
    for (qsizetype i = desde; i < lista.size(); ++i)
        if (mismoTexto(lista.at(i), ruta)) return i;
    return -1;
}

} // namespace Rutas
