#pragma once

#include <QStringList>

#include <QHash>
#include <QString>
#include <functional>

// The three menu states of the main window, as data the window applies to its
// own menu bar (the grids' copies of the File menu are not touched). Items are
// named by their control names (mnuAbrir, mnuImprimir, ...); every control of
// the main window that is not named takes the state's `resto` action, so the
// status bar and the progress bar follow the menus. All items of the
// recent-files array share the name mnuMRU.
namespace Menus {

enum class Accion {
    SinCambio,
    Habilitar,
    Deshabilitar,
    SegunRecientes, // "&Recientes": see RecientesHabilitado
};

enum class EstadoMenu { Nada, SoloEmpleados, Completo };

struct EstadoMenus {
    EstadoMenu estado = EstadoMenu::Nada;
    QHash<QString, Accion> items;
    Accion resto = Accion::Deshabilitar;
    // The action for the control with that name.
    Accion para(const QString& nombre) const { return items.value(nombre, resto); }
};

// No company open: file commands, recent files, leaving and help only.
EstadoMenus EstadoMenuNada();
// A company without employees: as above, plus the ways to get employees.
EstadoMenus EstadoMenuSoloEmpleados();
// A company with employees: everything, printing only with a printer.
EstadoMenus EstadoMenuCompleto(bool hayImpresora);

// The rule for "&Recientes", given the captions of the items the submenu
// shows: enabled only when one of them is not empty, so it never opens empty.
bool RecientesHabilitado(const QStringList& captionsVisibles);

// Set the state on the main window through the registered applier.
void MenuNada();
void MenuSoloEmpleados();
// The full state, or the employees-only state when the company has none.
void HabilitaMenus();

// The main window registers how it applies a state to its controls.
using AplicadorMenus = std::function<void(const EstadoMenus&)>;
void ponerAplicadorMenus(AplicadorMenus aplicador);
// Whether the open company has employees (the employee collection holds any).
bool HayEmpleados();
// Whether a printer is installed (by default the system's printer list).
void ponerHayImpresora(std::function<bool()> consulta);
// Whether the print command has a printer: the PDF file printer always counts,
// so printing works without a print server.
bool hayImpresora();

} // namespace Menus
