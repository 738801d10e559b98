/*
 * Reads and damages SQLite files at the level of their bytes, following the published file format.
 * hojas() asks SQLite for the root page and page size, then walks the tree in the raw file; a page
 * number from it can go to estropear(). The writes bypass SQLite, so an open connection learns of
 * them only through moverContador().
 */
#include "PaginasArbol.h"

#include "platform/Database.h"
#include "platform/Statement.h"

#include <QFile>
#include <functional>

namespace PaginasArbol {

namespace {
// Big-endian, as SQLite stores its numbers: bytes 01 02 give 258. The caller keeps i + bytes
// within the page.
quint32 entero(const QByteArray& p, int i, int bytes) {
    quint32 v = 0;
    for (int k = 0; k < bytes; ++k) v = (v << 8) | uchar(p.at(i + k));
    return v;
}
} // namespace

QList<Hoja> hojas(const QString& ruta, const QString& arbol) {
    int raiz = 0, tam = 0;
    try {
        Database db(ruta, Database::SoloLectura);
        Statement st = db.prepare("SELECT rootpage FROM sqlite_master WHERE name = ?");
        st.bind(1, arbol);
        if (st.step()) raiz = st.getInt(0);
        tam = db.valor("PRAGMA page_size").toInt();
    } catch (...) {
        return {};
    }
    QFile f(ruta);
    // Root 0 means the name was not found or has no tree, and page 1 belongs to the schema.
    if (raiz <= 1 || tam <= 0 || !f.open(QIODevice::ReadOnly)) return {};
    QList<Hoja> r;
    std::function<void(quint32, int)> bajar = [&](quint32 n, int nivel) {
        // Pages count from 1, so page 3 of 4096 bytes starts at 8192. The depth limit ends the
        // walk if child pointers form a loop.
        if (nivel > 20 || !f.seek(qint64(n - 1) * tam)) return;
        const QByteArray p = f.read(tam);
        if (p.size() != tam) return;
        const int tipo = uchar(p.at(0));
        const int celdas = int(entero(p, 3, 2));
        if (tipo == 0x0a || tipo == 0x0d) {
            r.append({int(n), celdas});
            return;
        }
        if (tipo != 0x02 && tipo != 0x05) return;
        // Cell offsets follow the 12-byte header, two bytes each, and every cell starts with its
        // left child's page number. The rightmost child is in the header and goes last, which
        // keeps the leaves in order.
        for (int i = 0; i < celdas; ++i) bajar(entero(p, int(entero(p, 12 + 2 * i, 2)), 4), nivel + 1);
        bajar(entero(p, 8, 4), nivel + 1);
    };
    bajar(quint32(raiz), 0);
    return r.size() > 1 ? r : QList<Hoja>{};
}

bool estropear(const QString& ruta, int pagina) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadWrite)) return false;
    const QByteArray cabecera = f.read(100);
    if (cabecera.size() < 100) return false;
    int tam = int(entero(cabecera, 16, 2));
    // 65536 does not fit in two bytes, so the format writes it as 1.
    if (tam == 1) tam = 65536;
    if (tam < 512 || !f.seek(qint64(pagina - 1) * tam)) return false;
    QByteArray basura(tam, '\0');
    // Gives bytes from 3 to 253 that depend on the page number too.
    for (int i = 0; i < basura.size(); ++i) basura[i] = char((i * 167 + pagina * 31) % 251 + 3);
    basura[0] = '\x5a'; // no kind of page
    return f.write(basura) == basura.size();
}

bool moverContador(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(24)) return false;
    const QByteArray contador = f.read(4);
    if (contador.size() != 4 || !f.seek(24)) return false;
    // The XOR always changes the byte, but a second call restores it, so two calls in a row cancel
    // out.
    return f.write(QByteArray(1, char(contador.at(0) ^ 0x55)) + contador.mid(1)) == 4;
}

} // namespace PaginasArbol
