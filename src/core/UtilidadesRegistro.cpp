/*
 * Stores the user's settings under the program's key of the current user's registry and converts
 * between the stored kinds (text, number, binary, absent) and the type asked for. Readers get a
 * variant through leer and decide by the kind it holds; writers call the matching reader first and
 * compare. A failure is logged and does not reach the caller, which gets a fallback value instead.
 * EscribirEmpresa joins the last company and the recent list in one LoteRegistro batch.
 */
#include "core/UtilidadesRegistro.h"

#include "core/Globales.h"
#include "core/InfoSistemaRegistro.h"
#include "core/clsErrores.h"
#include "platform/Rutas.h"

#include <QVariant>
#include <cmath>

namespace {

QString claveDe(const QString& seccion) {
    return seccion.isEmpty() ? QStringLiteral("Software\\Kavrelo")
                             : QStringLiteral("Software\\Kavrelo\\") + seccion;
}

Registro::Valor leer(const QString& seccion, const QString& nombre) {
    return InfoSistema::RegistryGetKeyValue(InfoSistema::HKEY_CURRENT_USER, claveDe(seccion),
                                            nombre);
}

// A function-local static is built at the first call, so it can be set or read from start-up code
// in any order; it stays empty until ponerAnotarReciente fills it.
std::function<void(const QString&)>& anotarReciente() {
    static std::function<void(const QString&)> a;
    return a;
}

KvError errorTipo() {
    return KvError(13, QStringLiteral("Utilidades"), QStringLiteral("No coinciden los tipos"));
}

// The numeric reading of a stored text: a whole or decimal number (either
// separator), rounded half to even. Anything else is a type mismatch.
qint32 textoANumero(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || t.isEmpty()) throw errorTipo();
    const double r = std::nearbyint(d);
    // The range is checked on the rounded double, before the cast, because converting a value
    // outside qint32 is undefined.
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        throw KvError(6, QStringLiteral("Utilidades"), QStringLiteral("Desbordamiento"));
    return qint32(r);
}

} // namespace

namespace Utilidades {

QString LeerStrRegistro(const QString& seccion, const QString& nombre) {
    ErrorScope scope("Utilidades \\ LeerStrRegistro");
    try {
        const Registro::Valor v = leer(seccion, nombre);
        if (const auto* t = std::get_if<QString>(&v)) {
            const qsizetype cero = t->indexOf(QChar(u'\0'));
            return cero >= 0 ? t->left(cero) : *t;
        }
        if (const auto* n = std::get_if<qint32>(&v)) return QString::number(*n);
        if (const auto* b = std::get_if<QByteArray>(&v)) {
            QString r;
            // Binary data is read as UTF-16, low byte first: 41 00 42 00 gives "AB". The bound i +
            // 1 leaves out an odd last byte.
            for (qsizetype i = 0; i + 1 < b->size(); i += 2)
                r.append(QChar(char16_t(uchar(b->at(i)) | (uchar(b->at(i + 1)) << 8))));
            return r;
        }
    } catch (...) {
        manejarYSeguir();
    }
    return QString();
}

qint32 LeerLngRegistro(const QString& seccion, const QString& nombre, qint32 porDefecto) {
    ErrorScope scope("Utilidades \\ LeerLngRegistro");
    try {
        const Registro::Valor v = leer(seccion, nombre);
        // porDefecto stands in only for an absent value; a binary one, or a text that is no
        // number, is logged and gives 0.
        if (std::holds_alternative<std::monostate>(v)) return porDefecto;
        if (const auto* n = std::get_if<qint32>(&v)) return *n;
        if (const auto* t = std::get_if<QString>(&v)) return textoANumero(*t);
        throw errorTipo();
    } catch (...) {
        manejarYSeguir();
    }
    return 0;
}

bool LeerBoolRegistro(const QString& seccion, const QString& nombre, bool porDefecto) {
    ErrorScope scope("Utilidades \\ LeerBoolRegistro");
    try {
        // Going through the text reader lets numbers count too: a stored 1 arrives as "1" and
        // gives true. That reader logs its own failures and returns an empty text, which ends here
        // as porDefecto.
        const QString t = LeerStrRegistro(seccion, nombre).trimmed();
        if (t.isEmpty()) return porDefecto;
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
        return textoANumero(t) != 0;
    } catch (...) {
        manejarYSeguir();
    }
    return porDefecto;
}

void EscribirStrRegistro(const QString& seccion, const QString& nombre, const QString& texto) {
    ErrorScope scope("Utilidades \\ EscribirStrRegistro");
    try {
        if (LeerStrRegistro(seccion, nombre).compare(texto, Qt::CaseInsensitive) != 0)
            InfoSistema::RegistrySetKeyValue(InfoSistema::HKEY_CURRENT_USER, claveDe(seccion),
                                             nombre, texto, Registro::Texto);
    } catch (...) {
        manejarYSeguir();
    }
}

void EscribirRutaRegistro(const QString& seccion, const QString& nombre, const QString& ruta) {
    ErrorScope scope("Utilidades \\ EscribirRutaRegistro");
    try {
        if (!Rutas::mismoTexto(LeerStrRegistro(seccion, nombre), ruta))
            InfoSistema::RegistrySetKeyValue(InfoSistema::HKEY_CURRENT_USER, claveDe(seccion),
                                             nombre, ruta, Registro::Texto);
    } catch (...) {
        manejarYSeguir();
    }
}

void EscribirLngRegistro(const QString& seccion, const QString& nombre, qint32 valor) {
    ErrorScope scope("Utilidades \\ EscribirLngRegistro");
    try {
        if (LeerLngRegistro(seccion, nombre, 0) != valor)
            InfoSistema::RegistrySetKeyValue(InfoSistema::HKEY_CURRENT_USER, claveDe(seccion),
                                             nombre, valor, Registro::Numero);
    } catch (...) {
        manejarYSeguir();
    }
}

LoteRegistro::LoteRegistro() {
    Registro::empezarLote();
}

LoteRegistro::~LoteRegistro() {
    if (!Registro::terminarLote()) InfoSistema::AnotarAjustesNoGuardados();
}

void ponerAnotarReciente(std::function<void(const QString& ruta)> anotar) {
    anotarReciente() = std::move(anotar);
}

void EscribirEmpresa() {
    ErrorScope scope("Utilidades \\ EscribirEmpresa");
    try {
        // The batch stays open until the recent list has been noted; if a call throws, the
        // destructor still ends it before the handler below runs.
        const LoteRegistro lote;
        EscribirRutaRegistro(QStringLiteral("General"), QStringLiteral("Empresa"), glbRutaEmpresa);
        if (anotarReciente()) anotarReciente()(glbRutaEmpresa);
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace Utilidades
