#include "platform/Rutas.h"

namespace Rutas {

bool mismoTexto(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseSensitive) == 0;
}

qsizetype indiceEn(const QStringList& lista, const QString& ruta, qsizetype desde) {
    for (qsizetype i = desde; i < lista.size(); ++i)
        if (mismoTexto(lista.at(i), ruta)) return i;
    return -1;
}

} // namespace Rutas
