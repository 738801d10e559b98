#include "platform/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Idioma {

QStringList carpetasTraducciones() {
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool instalarTraduccionesQt(QCoreApplication& app) {
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    for (const QString& carpeta : carpetasTraducciones()) {
        auto* traductor = new QTranslator(&app);
        if (traductor->load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"), carpeta) &&
            QCoreApplication::installTranslator(traductor))
            return true;
        delete traductor;
    }
    return false;
}

QLocale localePrograma(const QLocale& sistema) {
    if (sistema.language() == QLocale::Spanish) return sistema;
    return QLocale(QLocale::Spanish, QLocale::Spain);
}

void fijarLocalePrograma() { QLocale::setDefault(localePrograma(QLocale::system())); }

} // namespace Idioma
