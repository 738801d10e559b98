#pragma once

#include <QHash>
#include <QString>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

// The main window's menu tree: every item with its control name, caption,
// shortcut and design state. A caption "-" is a separator.
namespace MenuPrincipal {

struct Elemento {
    const char* nombre;     // control name (mnuAbrir, ...)
    const char* padre;      // the menu it hangs from; nullptr on the bar
    const char* titulo;     // caption with "&" before the access letter
    const char* atajo = ""; // portable key text ("Ctrl+N", "Del", "F3"), "" none
    bool habilitado = true;
    bool marcado = false;
    bool visible = true;
    bool submenu = false; // the item opens a menu of its own
};

// The tree, each menu before its items, items in menu order.
const std::vector<Elemento>& Arbol();
const Elemento* buscar(const QString& nombre);

// Builds the tree into the bar. Each item becomes a QAction whose object
// name is its control name (a submenu: its menu action); the recent-files
// submenu gets entry mnuMRU(0). Answers the actions by control name.
QHash<QString, QAction*> construir(QMenuBar* barra);

// The menu (QMenu) of a submenu control name, inside the bar.
QMenu* menu(QMenuBar* barra, const QString& nombre);

// Recent-files entries are named mnuMRU and told apart by this property.
constexpr const char* PropiedadIndice = "indice";

} // namespace MenuPrincipal
