#pragma once

#include <QList>
#include <QString>

// Shared procedures of Abacorvinex: its two folders, file and folder tests,
// the number test of its input boxes and the removal of a list element.
namespace abx::Varios {

// The program folder, always ending in '/'.
QString TrayectoriaApp();
// The user's local application-data folder; "" when it cannot be found.
QString CarpetaLocalAppData();
// The data folder (local application data + "/Abacorvinex"), without a
// trailing '/'; created when missing.
QString DirLocalData();

// True when the path names a normal, visible file; wild cards (* and ?) in
// the file name match any file. Any failure gives false.
bool ExisteArchivo(const QString& ruta);
// True when the path names an existing folder.
bool ExisteCarpeta(const QString& ruta);

// The keystroke test of number boxes: digits anywhere, a sign only first, and
// with `decimales` at most one "." or "," of either kind. The empty text, a
// lone sign and a lone separator pass; blanks, letters and exponents do not.
bool EsNumero(const QString& texto, bool decimales);

// Removes the element at `indice`: the following ones move down one place.
// A list of one element keeps one element, now empty; an index past the end
// moves nothing and drops the last element.
template <typename T>
void QuitaElementoArray(QList<T>& lista, qsizetype indice) {
    if (lista.isEmpty() || indice < 0) return;
    const qsizetype n = lista.size() - 1;
    for (qsizetype i = indice; i < n; ++i) lista[i] = lista[i + 1];
    lista[n] = T();
    if (n > 0) lista.removeLast();
}

} // namespace abx::Varios
