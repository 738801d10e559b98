#pragma once

#include <QList>
#include <QString>

// The pages of one b-tree (a table's or an index's) of a plain company file,
// found from its root page in the schema, to damage them as a failing disk
// does.
namespace PaginasArbol {

struct Hoja {
    int pagina = 0;
    int celdas = 0; // the rows (table) or entries (index) the page holds
};

// The leaf pages of the named table or index, left to right; empty when the
// file cannot be read or the tree is a single page.
QList<Hoja> hojas(const QString& ruta, const QString& arbol);

// Overwrites the page with bytes that are no page of any kind.
bool estropear(const QString& ruta, int pagina);

// Moves the file's change counter, as any write does, so that a connection
// already open reads its pages again.
bool moverContador(const QString& ruta);

} // namespace PaginasArbol
