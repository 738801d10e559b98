#include "calculator/Inicio.h"

#include "calculator/CambioHerramienta.h"
#include "calculator/Varios.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace abx::Inicio {

namespace {
// Replaces the target whole or not at all.
bool copia(const QString& origen, const QString& destino) {
    QFile f(origen);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray datos = f.readAll();
    QSaveFile s(destino);
    if (!s.open(QIODevice::WriteOnly)) return false;
    s.write(datos);
    return s.commit();
}
} // namespace

bool PreparaDatos(const QString& carpetaPrograma, const QString& carpetaDatos) {
    const QStringList archivos{QStringLiteral("cat.abx"), QStringLiteral("ud.abx")};
    bool falta = false;
    for (const QString& a : archivos)
        if (!Varios::ExisteArchivo(carpetaDatos + QLatin1Char('/') + a)) falta = true;
    if (!falta) return false;
    // Both go together: the categories and their units must match. A file
    // that is replaced keeps a copy beside it, so user categories are not lost.
    for (const QString& a : archivos) {
        const QString origen = carpetaPrograma + a;
        const QString destino = carpetaDatos + QLatin1Char('/') + a;
        if (!Varios::ExisteArchivo(origen)) continue;
        if (QFileInfo::exists(destino)) copia(destino, destino + QStringLiteral(".anterior"));
        copia(origen, destino);
    }
    return true;
}

bool Main() {
    PreparaDatos(Varios::TrayectoriaApp(), Varios::DirLocalData());
    return CambioHerramienta::cambiar(nullptr, Herramienta::Calculadora, Herramienta::Calculadora) != nullptr;
}

} // namespace abx::Inicio
