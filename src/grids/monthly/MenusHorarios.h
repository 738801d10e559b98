#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QObject;
class QWidget;

// The monthly grid's own menu bar (shown by the main window in place of its
// own while the grid is active) and its pop-up menu. Every item is a QAction
// named after its control; triggering it runs the command of that name.
class MenusHorarios {
public:
    using Ejecutor = std::function<void(const QString& nombre)>;
    MenusHorarios(QWidget* dueno, Ejecutor ejecutar);

    const QList<QMenu*>& barra() const { return barra_; }
    QMenu* emergente() const { return emergente_; }
    // An item by control name (either menu), or nullptr.
    QAction* accion(const QString& nombre) const { return acciones_.value(nombre); }
    void habilitar(const QString& nombre, bool si);
    void marcar(const QString& nombre, bool si);
    void texto(const QString& nombre, const QString& t);

    // The main window's command behind an item of the file, view, analysis,
    // tool, window and help menus; empty for the grid's own commands.
    static QString comandoPrincipal(const QString& item);
    // The sort field code of a sort item (mnuOrdApodoM, mnuOrdApodo, ...), or -1.
    static int campoDeItem(const QString& item);

private:
    QMenu* nuevoMenu(QWidget* dueno, const char* nombre, const char* titulo);
    QAction* item(QMenu* m, const char* nombre, const char* titulo, const char* atajo = "");

    Ejecutor ejecutar_;
    QList<QMenu*> barra_;
    QMenu* emergente_ = nullptr;
    QHash<QString, QAction*> acciones_;
};
