#pragma once

#include "companyfiles/MenusRecientes.h"

#include <QList>
#include <QString>

// What the open and close sequences do to the main window. The main window
// implements it; tests may drive the sequences with the real window unshown.
class IMarcoPrincipal {
public:
    virtual ~IMarcoPrincipal() = default;
    virtual QString titulo() const = 0;
    virtual void ponerTitulo(const QString& texto) = 0;
    virtual void textoEstado(const QString& texto) = 0;
    // Rebuilds the recent-files entries mnuMRU(0..4), each with the path it opens.
    virtual void ponerRecientes(const QList<Menus::ItemReciente>& items) = 0;
    // Enables or disables one menu item by its control name.
    virtual void habilitarMenu(const QString& nombre, bool habilitado) = 0;
    virtual void mostrar() = 0;
    virtual void maximizar() = 0;
    // Ends the program (a second copy refused at start).
    virtual void terminar() = 0;
};
