#pragma once

#include "mainwindow/IVista.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

// The open views: one instance per class, found by identity or by class name
// (without regard to case), and the active one. A view registers itself when it
// loads and leaves when it unloads; a view whose window is destroyed leaves by
// itself.
class RegistroVistas {
public:
    static RegistroVistas& instancia();

    void registrar(IVista* vista);
    void quitar(IVista* vista);
    void vaciar();

    // True when that very view instance is open.
    bool abierta(const IVista* vista) const;
    bool abierta(const QString& clase) const { return buscar(clase) != nullptr; }
    // The open view of that class, or nullptr.
    IVista* buscar(const QString& clase) const;
    // The view whose window is (or holds) the given widget, or nullptr.
    IVista* deWidget(const QWidget* w) const;
    // Every open view, in the order they were opened.
    std::vector<IVista*> todas() const;

    // The active view: the one whose window the frame reports as its current
    // child window, or nullptr when none is.
    IVista* activa() const;
    bool esActiva(const QString& clase) const;
    // The frame tells where its current child window is.
    void ponerProveedorActiva(std::function<QWidget*()> proveedor);
    // Without a frame (tests): the active view set by hand.
    void ponerActiva(IVista* vista);

    // Creating a view of a class (supplied by the subsystem that owns it). A
    // class without a maker cannot be opened yet.
    using Fabrica = std::function<IVista*()>;
    void ponerFabrica(const QString& clase, Fabrica fabrica);
    bool tieneFabrica(const QString& clase) const;
    IVista* crear(const QString& clase) const;

private:
    struct Entrada {
        IVista* vista;
        QPointer<QWidget> ventana;
        bool conVentana;
    };
    void purgar() const;

    mutable std::vector<Entrada> vistas_;
    std::vector<std::pair<QString, Fabrica>> fabricas_;
    std::function<QWidget*()> proveedorActiva_;
    IVista* activaManual_ = nullptr;
};
