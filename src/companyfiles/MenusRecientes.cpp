/*
 * Keeps the recent-files list in numbered registry values, with no copy in memory. LeeMRU turns
 * them into a list of fixed length, which EscribeMRU reorders and writes back whole, while
 * QuitarPrimerMRU writes a single place. The submenu is built from the same list one entry further
 * on, and ElegirReciente empties an entry when the opener reports its file missing.
 */
#include "companyfiles/MenusRecientes.h"

#include "core/InfoSistemaRegistro.h"
#include "core/UtilidadesRegistro.h"
#include "core/clsErrores.h"
#include "platform/Rutas.h"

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
    // Callers index the list without checking its size, so it is filled up even after a failed
    // read: an error at i = 2 leaves two entries read and four empty ones.
    while (r.size() < NumRecientes)
        r << QString();
    return r;
}

void EscribeMRU(const QString& ruta) {
    ErrorScope scope("Menus \\ EscribeMRU");
    try {
        if (ruta.isEmpty()) return;
        const Utilidades::LoteRegistro lote;
        QStringList lista = LeeMRU();
        const qsizetype pos = Rutas::indiceEn(lista, ruta); // letter case counts here
        // One entry leaves and one is added, so the length stays at six. Choosing C in A, B, C, D
        // gives C, A, B, D. An empty place counts as an entry: a new path does not fill it, the
        // last entry is dropped.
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
        // Raised inside the try, so a wrong index ends in this function's own handler and nothing
        // is written.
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
    // right() returns the whole text when it is shorter than the limit. With 60 characters the
    // first 10 go, and the search for '/' then drops the folder name that was cut in two.
    const QString cola = ruta.right(LargoPathSimple);
    const qsizetype barra = cola.indexOf(QLatin1Char('/'));
    return barra >= 0 ? cola.mid(barra) : cola;
}

QList<ItemReciente> ItemsRecientes() {
    const QStringList lista = LeeMRU();
    QList<ItemReciente> items;
    for (int k = 0; k < NumItemsRecientes; ++k) {
        const QString& ruta = lista.at(k + 1);
        items.append({PathSimple(ruta), ruta, k == 0 || !ruta.isEmpty()});
    }
    return items;
}

void EscribirListaMRU(const QStringList& lista) {
    ErrorScope scope("Menus \\ EscribirListaMRU");
    try {
        const Utilidades::LoteRegistro lote;
        // value() gives an empty text past the end, so a shorter list empties the remaining places
        // and extra entries are ignored.
        for (int i = 0; i < NumRecientes; ++i) escribirEntrada(i, lista.value(i));
    } catch (...) {
        manejarYSeguir();
    }
}

bool ElegirReciente(const QString& ruta, const std::function<int(const QString&)>& abrir) {
    ErrorScope scope("Menus \\ ElegirReciente");
    try {
        if (ruta.isEmpty()) return false;
        if (abrir(ruta) != ResultadoArchivoNoExiste) return false;
        // The entry that holds it now (the open company, entry 0, never).
        const qsizetype lugar = Rutas::indiceEn(LeeMRU(), ruta, 1);
        // The position is looked up after `abrir` has run, in the list as it is then. If no entry
        // from 1 on holds the path, nothing is emptied but the answer is still true.
        if (lugar > 0) QuitarPrimerMRU(int(lugar));
        return true;
    } catch (...) {
        manejarYSeguir();
    }
    return false;
}

} // namespace Menus
