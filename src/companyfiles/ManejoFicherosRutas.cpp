#include "companyfiles/ManejoFicherosRutas.h"

#include <QFileInfo>

namespace ManejoFicheros {

bool ExisteCarpeta(const QString& ruta) {
    const QString r = ruta.trimmed();
    if (r.isEmpty()) return false;
    const QFileInfo fi(r);
    return fi.exists() && fi.isDir();
}

bool ExisteArchivo(const QString& ruta) {
    if (ruta.isEmpty()) return false;
    const QFileInfo fi(ruta);
    return fi.exists() && fi.isFile() && !fi.isHidden();
}

} // namespace ManejoFicheros
