#include "core/InfoSistemaRegistro.h"

#include "core/clsErrores.h"

#include <QSettings>
#include <QVariant>

namespace {

const QString ClaveProducto = QStringLiteral("Software\\Kavrelo");

// The section named by a key path under the product key; nullopt for any
// other key (there is nothing else in our store).
std::optional<QString> seccionDe(const QString& clave) {
    if (clave.compare(ClaveProducto, Qt::CaseInsensitive) == 0) return QString();
    const QString prefijo = ClaveProducto + QLatin1Char('\\');
    if (clave.startsWith(prefijo, Qt::CaseInsensitive)) return clave.mid(prefijo.size());
    return std::nullopt;
}

} // namespace

namespace InfoSistema {

Registro::Valor RegistryGetKeyValue(RaizRegistro raiz, const QString& clave,
                                    const QString& nombre) {
    ErrorScope scope("InfoSistema \\ RegistryGetKeyValue");
    try {
        if (raiz != HKEY_CURRENT_USER) return std::monostate{};
        const auto seccion = seccionDe(clave);
        if (!seccion) return std::monostate{};
        return Registro::leer(*seccion, nombre);
    } catch (...) {
        manejarYSeguir();
    }
    return std::monostate{};
}

void AnotarAjustesNoGuardados() {
    glbErrores.ManejoError(KvError(75, QStringLiteral("InfoSistema/RegistrySetKeyValue"),
                                   QStringLiteral("No se ha podido guardar la configuración en ") +
                                       Registro::almacen().fileName()));
}

void RegistrySetKeyValue(RaizRegistro raiz, const QString& clave, const QString& nombre,
                         const QVariant& valor, int tipo) {
    ErrorScope scope("InfoSistema \\ RegistrySetKeyValue");
    try {
        if (raiz != HKEY_CURRENT_USER) return;
        const auto seccion = seccionDe(clave);
        if (!seccion) return;
        bool enDisco = true;
        switch (tipo) {
        case Registro::Texto:
            enDisco = Registro::escribir(*seccion, nombre, valor.toString());
            break;
        case Registro::Bytes:
            enDisco = Registro::escribir(*seccion, nombre, valor.toByteArray());
            break;
        case Registro::Numero: {
            bool ok = false;
            const qlonglong n = valor.toLongLong(&ok);
            if (!ok || n < std::numeric_limits<qint32>::min() ||
                n > std::numeric_limits<qint32>::max())
                throw KvError(6, QStringLiteral("InfoSistema"), QStringLiteral("Desbordamiento"));
            enDisco = Registro::escribir(*seccion, nombre, qint32(n));
            break;
        }
        default:
            break;
        }
        if (!enDisco) AnotarAjustesNoGuardados();
    } catch (...) {
        glbErrores.ManejoError();
        throw KvError(680, QStringLiteral("InfoSistema/RegistrySetKeyValue"),
                      QStringLiteral("No ha podido asignarse un valor al Registro de Windows."));
    }
}

} // namespace InfoSistema
