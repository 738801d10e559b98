#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The six recent company files: values MRU0..MRU5 at the top of the settings.
// Entry 0 is the company opened last; each entry is a full path compared
// exactly (letter case counts); an empty text is an empty place.
namespace Menus {

constexpr int NumRecientes = 6;
// Items of a window's recent-files submenu: item k shows entry k + 1.
constexpr int NumItemsRecientes = NumRecientes - 1;

// The six entries, MRU0 first (empty texts where none is stored or on error).
QStringList LeeMRU();
// Puts the path first, moving the entries before it one place down (or all of
// them, dropping the last, when it is not in the list). Empty path: no change.
void EscribeMRU(const QString& ruta);
// Empties one entry (0..5) without moving the others.
void QuitarPrimerMRU(int indice);
// The short text the menu shows for a path: from the first '/' within its
// last 50 characters (all of them when there is none).
QString PathSimple(const QString& ruta);

// One item of a recent-files submenu: the short text it shows and the path
// it opens (empty for an empty place).
struct ItemReciente {
    QString caption;
    QString ruta;
    bool visible = false;
};
// The five items of a recent-files submenu, as the list reads now: item k
// shows entry k + 1, so entry 0 (the open company, or the one opened last)
// is never shown. Item 0 stays visible when its entry is empty, with an
// empty caption; the others are hidden then.
QList<ItemReciente> ItemsRecientes();
// Writes the six entries back as they are given (a list read before).
void EscribirListaMRU(const QStringList& lista);

// What choosing a recent-files item does: opens the path the item shows with
// `abrir` (the company opener, which answers 4 when the file does not exist);
// an item with no path opens nothing. Returns true when the item's caption
// must be emptied: the file is missing, and its entry has been emptied in the
// list, the others left in place.
bool ElegirReciente(const QString& ruta, const std::function<int(const QString&)>& abrir);

} // namespace Menus
