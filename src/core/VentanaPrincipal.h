#pragma once

#include <QList>

class QProgressBar;
class QStatusBar;
class QWidget;

// What the core and the other subsystems need of the main window, without
// depending on the window class itself. The main window registers itself
// when it is created and unregisters when it goes.
class IVentanaPrincipal {
public:
    virtual ~IVentanaPrincipal() = default;
    virtual QWidget* ventana() = 0;
    virtual QStatusBar* StatusBar1() = 0;
    virtual QProgressBar* ProgressBar1() = 0;
    // True only while the status bar and the progress bar are being swapped.
    virtual bool bolStatus() const = 0;
    virtual void setBolStatus(bool valor) = 0;
    // The child windows (views) loaded now, first to last.
    virtual QList<QWidget*> formularios() = 0;
    virtual QWidget* formularioActivo() = 0;
    // Puts the window in the no-company state.
    virtual void PrincipalVacio() = 0;
};

// The registered main window, or nullptr (no window yet, or in tests).
IVentanaPrincipal* VentanaPrincipal();
void ponerVentanaPrincipal(IVentanaPrincipal* ventana);
