#include "calculator/Inicio.h"

#include "calculator/CambioHerramienta.h"
#include "calculator/DiarioConvertidor.h"
#include "calculator/Disco.h"
#include "calculator/ErrorAbx.h"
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
    return Disco::confirmar(s);
}
} // namespace

bool PreparaDatos(const QString& carpetaPrograma, const QString& carpetaDatos) {
    // A change of the converter's files cut short by a kill is completed or
    // undone, and its temporary files go.
    DiarioConvertidor::Recuperar(carpetaDatos);
    const QStringList archivos{QStringLiteral("cat.abx"), QStringLiteral("ud.abx")};
    bool falta = false;
    for (const QString& a : archivos)
        if (!Varios::ExisteArchivo(carpetaDatos + QLatin1Char('/') + a)) falta = true;
    if (!falta) return false;
    // Both go together: the categories and their units must match. A file
    // that is replaced keeps a copy beside it, so user categories are not lost.
    QList<DiarioConvertidor::Archivo> pareja;
    for (const QString& a : archivos) {
        const QString origen = carpetaPrograma + a;
        const QString destino = carpetaDatos + QLatin1Char('/') + a;
        QFile f(origen);
        if (!Varios::ExisteArchivo(origen) || !f.open(QIODevice::ReadOnly)) continue;
        // A file that cannot even be copied aside (it cannot be read) is not replaced.
        if (QFileInfo::exists(destino) && !copia(destino, destino + QStringLiteral(".anterior"))) return false;
        pareja.append({destino, f.readAll()});
    }
    try {
        DiarioConvertidor::Escribir(pareja);
    } catch (const ErrorAbx&) {
        // The start goes on; the converter tells what it cannot find.
    }
    return true;
}

bool Main() {
    PreparaDatos(Varios::TrayectoriaApp(), Varios::DirLocalData());
    return CambioHerramienta::cambiar(nullptr, Herramienta::Calculadora, Herramienta::Calculadora) != nullptr;
}

} // namespace abx::Inicio
