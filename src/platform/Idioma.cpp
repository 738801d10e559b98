#include "platform/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <optional>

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

namespace {

std::optional<QLocale>& usuario() {
    static std::optional<QLocale> l;
    return l;
}

bool mismosSeparadores(const QLocale& a, const QLocale& b) {
    return a.decimalPoint() == b.decimalPoint() && a.groupSeparator() == b.groupSeparator();
}

} // namespace

QLocale localePrograma(const QLocale& sistema) {
    if (sistema.language() == QLocale::Spanish) return sistema;
    const QLocale espana(QLocale::Spanish, QLocale::Spain);
    if (sistema.language() == QLocale::C) return espana;
    // The Spanish of the user's own country, else of Spain, else of any
    // country, that writes numbers as the user does; failing that, one with
    // the user's decimal separator in the same order; else that of Spain.
    const QLocale propio(QLocale::Spanish, sistema.territory());
    QList<QLocale> candidatos;
    if (propio.language() == QLocale::Spanish && propio.territory() == sistema.territory()) candidatos << propio;
    candidatos << espana
               << QLocale::matchingLocales(QLocale::Spanish, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& l : candidatos)
        if (mismosSeparadores(l, sistema)) return l;
    for (const QLocale& l : candidatos)
        if (l.decimalPoint() == sistema.decimalPoint()) return l;
    return espana;
}

void fijarLocalePrograma(const QLocale& sistema) {
    usuario() = sistema;
    QLocale::setDefault(localePrograma(sistema));
}

QLocale localeUsuario() {
    // A default locale set since, other than the one chosen for the user,
    // stands for the user's.
    if (usuario() && QLocale() == localePrograma(*usuario())) return *usuario();
    return QLocale();
}

} // namespace Idioma
