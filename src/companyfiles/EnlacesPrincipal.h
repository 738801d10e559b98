#pragma once

#include <QString>
#include <functional>

// What the company-file commands need of the main window, as plain hooks the
// main window sets when it is created. Unset hooks do nothing (or answer a
// harmless default), so the commands and their tests run without a window.
namespace EnlacesPrincipal {

struct Enlaces {
    // Unloads every view (Utilidades.CerrarFormularios).
    std::function<void()> cerrarFormularios;
    // The number of loaded windows, the main window included.
    std::function<int()> ventanasCargadas;
    // Runs the open sequence for the company named in the settings.
    std::function<void()> secuenciaApertura;
    // Menu states with a company open.
    std::function<void()> menuSoloEmpleados;
    std::function<void()> habilitaMenus;
    // Opens the start view chosen in the options.
    std::function<void()> abreFrmInicio;
    // Refreshes every open view after a change to the whole company.
    std::function<void()> rellenaFormularios;
    // The number of employees of the open company (default: the employee
    // collection).
    std::function<int()> numEmpleados;
    // The text of the first panel of the status bar.
    std::function<void(const QString&)> textoEstado;
    // Makes the main window visible.
    std::function<void()> mostrar;
    // The caption of the main window.
    std::function<void(const QString&)> titulo;
    // The hourglass pointer on (true) or off.
    std::function<void(bool)> relojArena;
};

// The hooks in force (set them once; tests replace them).
Enlaces& enlaces();

// Calls made through the hooks, with the defaults above.
void cerrarFormularios();
int ventanasCargadas();
void secuenciaApertura();
void menuSoloEmpleados();
void habilitaMenus();
void abreFrmInicio();
void rellenaFormularios();
int numEmpleados();
void textoEstado(const QString& texto);
void mostrar();
void titulo(const QString& texto);
void relojArena(bool activo);

// Sets the hourglass for the life of the scope.
class RelojArena {
public:
    RelojArena() { relojArena(true); }
    ~RelojArena() { relojArena(false); }
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};

} // namespace EnlacesPrincipal
