#include "companyfiles/ManejoFicherosRutas.h"

#include "core/clsErrores.h"
#include "platform/Rutas.h"

#include <QFileInfo>

namespace ManejoFicheros {

bool ExisteCarpeta(const QString& ruta) {
    try {
        const QString r = ruta.trimmed();
        if (r.isEmpty()) return false;
        const QFileInfo fi(r);
        return fi.exists() && fi.isDir();
    } catch (...) {
        return false;
    }
}

bool ExisteArchivo(const QString& ruta) {
    try {
        if (ruta.isEmpty()) return false;
        const QFileInfo fi(ruta);
        return fi.exists() && fi.isFile() && !fi.isHidden();
    } catch (...) {
        return false;
    }
}

bool MismoArchivo(const QString& a, const QString& b) {
    return Rutas::mismoArchivo(a, b);
}

QString NombreFichero(const QString& ruta) {
    ErrorScope scope("ManejoFicheros \\ NombreFichero");
    return ruta.mid(ruta.lastIndexOf(QLatin1Char('/')) + 1);
}

QString NombreSinExtension(const QString& ruta) {
    ErrorScope scope("ManejoFicheros \\ NombreSinExtension");
    const qsizetype s = ruta.lastIndexOf(QLatin1Char('/')) + 1; // start of the name
    const qsizetype d = ruta.lastIndexOf(QLatin1Char('.'));
    return s < d ? ruta.mid(s, d - s) : ruta.mid(s);
}

} // namespace ManejoFicheros
