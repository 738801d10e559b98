#include "core/InfoSistema.h"

#include "core/clsErrores.h"
#include "platform/Carpetas.h"
#include "platform/Idioma.h"

#include <QLocale>
#include <QStandardPaths>

namespace {

// The first character of a format that is neither a field letter nor part of
// a quoted literal: the separator between the fields.
QString separadorDeFormato(const QString& formato) {
    bool citado = false;
    for (const QChar c : formato) {
        if (c == QLatin1Char('\'')) {
            citado = !citado;
            continue;
        }
        if (citado || c.isLetter()) continue;
        return QString(c);
    }
    return QString();
}

// A fact the system cannot give is left empty, without a log entry.
template <typename F> QString seguro(F&& f) {
    return intentar(f, QString(), SiFalla::Callar);
}

} // namespace

namespace InfoSistema {

QString LenguajeUsuario() {
    return seguro([] { return Idioma::localeUsuario().nativeLanguageName(); });
}

QString PaisUsuario() {
    return seguro([] { return Idioma::localeUsuario().nativeTerritoryName(); });
}

QString SeparadorFecha() {
    return seguro([] { return separadorDeFormato(Idioma::localeUsuario().dateFormat(QLocale::ShortFormat)); });
}

QString SeparadorTiempo() {
    return seguro([] { return separadorDeFormato(Idioma::localeUsuario().timeFormat(QLocale::ShortFormat)); });
}

QString FormatoFechaLarga() {
    return seguro([] { return Idioma::localeUsuario().dateFormat(QLocale::LongFormat); });
}

QString FormatoFechaCorta() {
    return seguro([] { return Idioma::localeUsuario().dateFormat(QLocale::ShortFormat); });
}

QString FormatoHora() {
    return seguro([] { return Idioma::localeUsuario().timeFormat(QLocale::LongFormat); });
}

// The program's locale writes and reads numbers with the user's separators.
QString SeparadorDecimal() {
    return seguro([] { return QLocale().decimalPoint(); });
}

QString CarpetaWindows() {
    return QString();
}
QString CarpetaSystem() {
    return QString();
}
QString CarpetaProgramFiles() {
    return QString();
}
QString CarpetaCommonFiles() {
    return QString();
}
QString CarpetaAllUsersDocuments() {
    return QString();
}

QString CarpetaMyDocuments() {
    return seguro([] { return Carpetas::documentos(); });
}

QString CarpetaCommonAppData() {
    return seguro([] {
        // The system data folders follow the user's own in the list.
        const QString propia =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        for (const QString& c :
             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            if (c != propia) return c;
        return QString();
    });
}

QString CarpetaAppData() {
    return seguro(
        [] { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); });
}

QString CarpetaLocalAppData() {
    return seguro([] { return Carpetas::datosLocales(); });
}

} // namespace InfoSistema
