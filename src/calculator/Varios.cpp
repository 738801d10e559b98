#include "calculator/Varios.h"

#include "calculator/Disco.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace abx::Varios {

QString TrayectoriaApp() {
    QString ruta = QCoreApplication::applicationDirPath();
    if (!ruta.endsWith(QLatin1Char('/'))) ruta += QLatin1Char('/');
    return ruta;
}

QString CarpetaLocalAppData() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString DirLocalData() {
    QString base = CarpetaLocalAppData();
    if (base.endsWith(QLatin1Char('/'))) base.chop(1);
    const QString ruta = base + QStringLiteral("/Abacorvinex");
    // The parent may be missing too in a fresh home folder.
    if (!ExisteCarpeta(ruta)) Disco::crearCarpeta(ruta);
    return ruta;
}

bool ExisteArchivo(const QString& ruta) {
    if (ruta.isEmpty()) return false;
    const QFileInfo info(ruta);
    const QString nombre = info.fileName();
    if (nombre.isEmpty()) return false;
    if (nombre.contains(QLatin1Char('*')) || nombre.contains(QLatin1Char('?')))
        return !QDir(info.path()).entryList({nombre}, QDir::Files).isEmpty();
    return info.isFile() && !info.isHidden();
}

bool ExisteCarpeta(const QString& ruta) {
    if (ruta.isEmpty()) return false;
    return QFileInfo(ruta).isDir();
}

bool EsNumero(const QString& texto, bool decimales) {
    bool haySeparador = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) continue;
        if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            if (i == 0) continue;
            return false;
        }
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (!decimales || haySeparador) return false;
            haySeparador = true;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace abx::Varios
