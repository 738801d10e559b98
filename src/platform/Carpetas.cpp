#include "platform/Carpetas.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Carpetas {

QString programa() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString documentos() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString datosLocales() {
    // GenericDataLocation is ~/.local/share (XDG_DATA_HOME): the program adds
    // its own folder name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString temporal() { return QDir::tempPath(); }

QString escritorio() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace Carpetas
