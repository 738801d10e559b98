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

// One item of a recent-files submenu.
struct ItemReciente {
    QString caption;
    bool visible = false;
};
// The five items of a recent-files submenu, as read now: the entries 1..5
// that are not empty, in order, each visible; the items left over are hidden.
// No item is ever blank. With conPrimera (no company open, so entry 0 is not
// the open one: a failed open leaves the company opened before it there)
// entry 0 is shown too, first.
QList<ItemReciente> ItemsRecientes(bool conPrimera = false);
// Writes the six entries back as they are given (a list read before).
void EscribirListaMRU(const QStringList& lista);

// What choosing recent-files item k does: opens the entry item k shows with `abrir`
// (the company opener, which answers 4 when the file does not exist). Returns
// true when the item's caption must be emptied (the missing entry has then
// been emptied in the list as well).
// conPrimera: as the submenu was filled.
bool ElegirReciente(int k, const std::function<int(const QString&)>& abrir, bool conPrimera = false);

} // namespace Menus
