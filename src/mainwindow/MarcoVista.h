#pragma once

#include <QMdiSubWindow>

class IVista;

// The frame of a view among the main window's child windows: the one way a
// view closes. Closing the frame (its button, Ventana, a company switch, the
// end of the program) closes the view first, which may refuse; closing the
// view from inside (its Cerrar button, Esc, Enter) takes the frame with it.
// A view whose frame closed leaves the registry of open views at once, so the
// next opener of its class makes a new one instead of finding the old one
// still waiting to be deleted.
class MarcoVista : public QMdiSubWindow {
public:
    explicit MarcoVista(IVista* vista);
    IVista* vista() const { return vista_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    // After the view closed itself: the frame follows when the view really went.
    void seguirALaVista();

    IVista* vista_;
    bool cerrando_ = false;     // the frame is closing: the view's close is part of it
    bool vistaCerrada_ = false; // the view already closed: it is not asked again
    bool vistaCerrando_ = false; // the view was asked to close and has not shown since
};
