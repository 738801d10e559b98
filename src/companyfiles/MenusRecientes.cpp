#include "companyfiles/MenusRecientes.h"

#include "core/InfoSistemaRegistro.h"
#include "core/UtilidadesRegistro.h"
#include "core/clsErrores.h"

#include <QVariant>

namespace {
constexpr int NumRecientes = 6;
QString nombreMRU(int i) { return QStringLiteral("MRU%1").arg(i); }
} // namespace

namespace Menus {

QStringList LeeMRU() {
    QStringList r;
    for (int i = 0; i < NumRecientes; ++i)
        r << Utilidades::LeerStrRegistro(QString(), nombreMRU(i));
    return r;
}

void EscribeMRU(const QString& ruta) {
    ErrorScope scope("Menus \\ EscribeMRU");
    try {
        if (ruta.isEmpty()) return;
        QStringList lista = LeeMRU();
        const qsizetype pos = lista.indexOf(ruta); // letter case counts here
        if (pos >= 0)
            lista.removeAt(pos);
        else
            lista.removeLast();
        lista.prepend(ruta);
        for (int i = 0; i < NumRecientes; ++i)
            InfoSistema::RegistrySetKeyValue(InfoSistema::HKEY_CURRENT_USER,
                                             QStringLiteral("Software\\Kavrelo"), nombreMRU(i),
                                             lista.value(i), Registro::Texto);
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace Menus
