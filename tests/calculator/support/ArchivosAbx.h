#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Small helpers for the converter's data files in a test folder.
namespace ArchivosAbx {

inline void escribe(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) f.write(datos);
}

inline QByteArray lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace ArchivosAbx
