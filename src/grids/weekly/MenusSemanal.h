#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class MenusHorarios;
class QAction;
class QMenu;
class QWidget;

// The weekly grid's own menu bar: the program's menus shared with the monthly
// grid, with this grid's Edición menu in place of the monthly one, and its
// pop-up menu. Every item is a QAction named after its control; triggering it
// runs the command of that name.
class MenusSemanal {
public:
    using Ejecutor = std::function<void(const QString& nombre)>;
    MenusSemanal(QWidget* dueno, Ejecutor ejecutar);
    ~MenusSemanal();

    const QList<QMenu*>& barra() const { return barra_; }
    QMenu* emergente() const { return emergente_; }
    QAction* accion(const QString& nombre) const;
    void habilitar(const QString& nombre, bool si);
    void marcar(const QString& nombre, bool si);

    // The main window's command behind a shared item; empty for this grid's own.
    static QString comandoPrincipal(const QString& item);
    // The sort field of a sort item, or -1.
    static int campoDeItem(const QString& item);
    // The colour mode of a colour item, or -1.
    static int modoDeItem(const QString& item);

private:
    QAction* item(QMenu* m, const char* nombre, const char* titulo, const char* atajo = "");

    Ejecutor ejecutar_;
    std::unique_ptr<MenusHorarios> comunes_;
    QList<QMenu*> barra_;
    QMenu* emergente_ = nullptr;
    QHash<QString, QAction*> acciones_;
};
