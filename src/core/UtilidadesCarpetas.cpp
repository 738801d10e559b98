#include "core/UtilidadesCarpetas.h"

#include "core/InfoSistema.h"
#include "core/clsErrores.h"
#include "platform/Carpetas.h"
#include "platform/Disco.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace {

QString sinSeparadorFinal(QString ruta) {
    if (ruta.size() > 1 && (ruta.endsWith(QLatin1Char('/')) || ruta.endsWith(QLatin1Char('\\'))))
        ruta.chop(1);
    return ruta;
}

QString& carpetaProgramaFijada() {
    static QString carpeta;
    return carpeta;
}

} // namespace

namespace Utilidades {

void ponerTrayectoriaApp(const QString& carpeta) {
    carpetaProgramaFijada() = carpeta;
}

QString TrayectoriaApp() {
    ErrorScope scope("Utilidades \\ TrayectoriaApp");
    try {
        const QString& fijada = carpetaProgramaFijada();
        return sinSeparadorFinal(fijada.isEmpty() ? Carpetas::programa() : fijada);
    } catch (...) {
        manejarYSeguir();
    }
    return QString();
}

QString DirPersonal() {
    ErrorScope scope("Utilidades \\ DirPersonal");
    try {
        const QString docs = InfoSistema::CarpetaMyDocuments();
        if (docs.isEmpty())
            throw KvError(76, QStringLiteral("Utilidades"),
                          QStringLiteral("No se encuentra la carpeta de documentos"));
        return sinSeparadorFinal(docs) + QStringLiteral("/Kavrelo");
    } catch (...) {
        manejarYRelanzar();
    }
}

QString DirLocalData() {
    ErrorScope scope("Utilidades \\ DirLocalData");
    try {
        const QString base = InfoSistema::CarpetaLocalAppData();
        if (base.isEmpty())
            throw KvError(76, QStringLiteral("Utilidades"),
                          QStringLiteral("No se encuentra la carpeta de datos locales"));
        const QString ruta = sinSeparadorFinal(base) + QStringLiteral("/Kavrelo");
        if (!QDir(ruta).exists()) Disco::crearCarpeta(ruta);
        return ruta;
    } catch (...) {
        manejarYRelanzar();
    }
}

bool IsLoaded(const QWidget* ventana) {
    if (!ventana || !qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const auto todas = QApplication::allWidgets();
    for (const QWidget* w : todas)
        if (w == ventana) return true;
    return false;
}

} // namespace Utilidades
