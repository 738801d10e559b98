#include "companyfiles/ArchivosRetenidos.h"

#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "core/Globales.h"
#include "platform/Rutas.h"

#include <QMutex>
#include <QMutexLocker>

namespace ManejoFicheros {

namespace {

struct TrabajosVivos {
    QMutex cerrojo;
    QStringList rutas;
};
TrabajosVivos& trabajosVivos() {
    static TrabajosVivos t;
    return t;
}

QStringList trabajosAhora() {
    TrabajosVivos& t = trabajosVivos();
    const QMutexLocker l(&t.cerrojo);
    return t.rutas;
}

// A database file with what SQLite and the program keep beside it.
bool esOAcompana(const QString& ruta, const QString& base) {
    if (base.isEmpty()) return false;
    for (const char* cola : {"", ".lock", "-journal", "-wal", "-shm"})
        if (Rutas::mismoArchivo(ruta, base + QLatin1String(cola))) return true;
    return false;
}

} // namespace

Retenido RetenidoPorPrograma(const QString& ruta) {
    if (ruta.isEmpty()) return Retenido::No;
    const QString empresa = glbRutaEmpresa;
    if (!empresa.isEmpty()) {
        if (Rutas::mismoArchivo(ruta, empresa) || Rutas::mismoArchivo(ruta, glbConexion.ruta())) return Retenido::EmpresaAbierta;
        if (Rutas::mismoArchivo(ruta, RutaVersionGuardada(empresa)) ||
            Rutas::mismoArchivo(ruta, RutaBackUp(NombreSinExtension(empresa), QStringLiteral("lvn"))))
            return Retenido::VersionGuardada;
        if (esOAcompana(ruta, empresa) || esOAcompana(ruta, glbConexion.ruta())) return Retenido::EnUso;
    }
    for (const QString& trabajo : trabajosAhora())
        if (esOAcompana(ruta, trabajo)) return Retenido::EnUso;
    return Retenido::No;
}

void AnotarTrabajoVivo(const QString& ruta) {
    TrabajosVivos& t = trabajosVivos();
    const QMutexLocker l(&t.cerrojo);
    t.rutas << ruta;
}

void QuitarTrabajoVivo(const QString& ruta) {
    TrabajosVivos& t = trabajosVivos();
    const QMutexLocker l(&t.cerrojo);
    t.rutas.removeOne(ruta);
}

} // namespace ManejoFicheros
