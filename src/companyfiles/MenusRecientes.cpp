#include "companyfiles/MenusRecientes.h"

#include "core/InfoSistemaRegistro.h"
#include "core/UtilidadesRegistro.h"
#include "core/clsErrores.h"

#include <QVariant>

namespace {

constexpr int LargoPathSimple = 50;
constexpr int ResultadoArchivoNoExiste = 4;

QString nombreMRU(int i) {
    return QStringLiteral("MRU%1").arg(i);
}

void escribirEntrada(int i, const QString& ruta) {
    InfoSistema::RegistrySetKeyValue(InfoSistema::HKEY_CURRENT_USER,
                                     QStringLiteral("Software\\Kavrelo"), nombreMRU(i), ruta,
                                     Registro::Texto);
}

} // namespace

namespace Menus {

QStringList LeeMRU() {
    ErrorScope scope("Menus \\ LeeMRU");
    QStringList r;
    try {
        for (int i = 0; i < NumRecientes; ++i)
            r << Utilidades::LeerStrRegistro(QString(), nombreMRU(i));
    } catch (...) {
        manejarYSeguir();
    }
    while (r.size() < NumRecientes)
        r << QString();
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
            escribirEntrada(i, lista.value(i));
    } catch (...) {
        manejarYSeguir();
    }
}

void QuitarPrimerMRU(int indice) {
    ErrorScope scope("Menus \\ QuitarPrimerMRU");
    try {
        if (indice < 0 || indice >= NumRecientes)
            throw KvError(9, QStringLiteral("Menus"),
                          QStringLiteral("Subíndice fuera del intervalo"));
        escribirEntrada(indice, QString());
    } catch (...) {
        manejarYSeguir();
    }
}

QString PathSimple(const QString& ruta) {
    ErrorScope scope("Menus \\ PathSimple");
    const QString cola = ruta.right(LargoPathSimple);
    const qsizetype barra = cola.indexOf(QLatin1Char('/'));
    return barra >= 0 ? cola.mid(barra) : cola;
}

namespace {

// The places (1..5, or 0..5 with conPrimera) of the entries the submenu
// shows, in order, at most as many as it has items: the empty places are
// skipped, so no item is ever blank.
QList<int> lugaresVisibles(const QStringList& lista, bool conPrimera) {
    QList<int> r;
    for (int i = conPrimera ? 0 : 1; i < NumRecientes && r.size() < NumItemsRecientes; ++i)
        if (!lista.at(i).isEmpty()) r << i;
    return r;
}

} // namespace

QList<ItemReciente> ItemsRecientes(bool conPrimera) {
    const QStringList lista = LeeMRU();
    const QList<int> lugares = lugaresVisibles(lista, conPrimera);
    QList<ItemReciente> items;
    for (int k = 0; k < NumItemsRecientes; ++k) {
        if (k < lugares.size())
            items.append({PathSimple(lista.at(lugares.at(k))), true});
        else
            items.append({QString(), false});
    }
    return items;
}

void EscribirListaMRU(const QStringList& lista) {
    ErrorScope scope("Menus \\ EscribirListaMRU");
    try {
        for (int i = 0; i < NumRecientes; ++i) escribirEntrada(i, lista.value(i));
    } catch (...) {
        manejarYSeguir();
    }
}

bool ElegirReciente(int k, const std::function<int(const QString&)>& abrir, bool conPrimera) {
    ErrorScope scope("Menus \\ ElegirReciente");
    try {
        const QStringList lista = LeeMRU();
        const QList<int> lugares = lugaresVisibles(lista, conPrimera);
        if (k < 0 || k >= lugares.size()) return false;
        const int lugar = lugares.at(k);
        if (abrir(lista.at(lugar)) != ResultadoArchivoNoExiste) return false;
        QuitarPrimerMRU(lugar);
        return true;
    } catch (...) {
        manejarYSeguir();
    }
    return false;
}

} // namespace Menus
