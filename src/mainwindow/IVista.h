#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

class QMenu;
class QWidget;

// What a view (a child window of the main window) shows, as far as the refresh
// of open views needs to know it. Each view fills the fields that apply to it.
struct AmbitoVista {
    int modo = 0;      // 0 shifts, above 0 the incidence type shown
    int empleado = 0;  // the one employee shown (annual grid, month view, summaries)
    int desde = 0;     // first day shown (day number): grid start, week Monday, calendar day
    int hasta = 0;     // last day shown (day number), both included
    int anyo = 0;      // year shown (annual grid, annual summary)
    int mes = 0;       // month shown 1..12 (month view); month tab 1..13 (annual summary)
    QString textoAnyo; // the year box as typed (month view)
};

// The employee-days a change wrote, handed to each open view that shows them.
struct CambioBloque {
    std::vector<int> empleados; // sorted ascending
    int desde = 0;              // day numbers, both included
    int hasta = 0;
    int modo = 0; // 0 shifts, above 0 an incidence type, -1 any mode (comments)
};

// How a view is printed by the print command of the main window.
struct PresetImpresion {
    enum Dialogo { Ninguno, ImprimirHor, Impresora, ListadoEmpleados };
    Dialogo dialogo = Ninguno;
    bool ocultarMostrar = false;    // frmImpresora: hide the nickname/full-name choice
    bool eleccionEmpleados = false; // frmImprimirHor: the period options become an employee choice
    bool leyendaFija = false;       // frmImprimirHor: legend fixed at "&No imprimir"
};

// The employees and the period that the calendar export takes from a view.
struct DatosCalendario {
    QList<int> empleados; // top to bottom; the day and weekly views give {0} when they show none
    int desde = 0;        // day numbers, both included
    int hasta = 0;
    bool deFilas = false; // the ids are the rows of a day view (which may show none)
};

// Values that an opener hands to a view before showing it (the annual grid's
// employee, year and mode; a summary's employee, period, month tab and
// department). Zero or empty means "leave as it is".
struct Preajuste {
    int empleado = 0;
    int anyo = 0;
    int desde = 0;
    int hasta = 0;
    std::optional<int> modo;
    int pestanyaMes = 0;
    QString dpto;
};

// A view: one instance per class, kept in the registry of open views. The
// frame asks the view what it can do instead of switching on its name.
class IVista {
public:
    virtual ~IVista() = default;

    // The view's class name ("FrmAnual", "TiposDia", ...); compared without
    // regard to case.
    virtual QString nombreClase() const = 0;
    // The window that shows the view (its MDI child content).
    virtual QWidget* widget() = 0;

    // Printing: the dialog and presets of the print command. The default
    // follows the program's table of printable views.
    virtual PresetImpresion comoImprime() const;

    // Export: each returns false when the view has no such export.
    virtual bool exportarHoja() { return false; }
    virtual bool exportarTexto() { return false; }
    virtual std::optional<DatosCalendario> datosCalendario() const { return std::nullopt; }

    // Refresh after a change of data.
    virtual AmbitoVista ambito() const { return {}; }
    // After a change that may touch everything.
    virtual void refrescarTodo() {}
    // After a change of one employee-day or of a block that the view shows:
    // a view reads again only what the change wrote.
    virtual void refrescarCambio(const CambioBloque& cambio) { (void)cambio; }

    // Takes the values of an opener; an open view updates what it shows.
    virtual void preajustar(const Preajuste& valores) { (void)valores; }

    // This window became the active window of the main window.
    virtual void activada() {}
    // Another window of the main window became the active one.
    virtual void desactivada() {}
    // The control that takes the keyboard when the view becomes active and
    // none of its controls had it yet (a grid: the grid, at its current cell).
    virtual QWidget* controlInicial() { return nullptr; }

    // A view with a menu bar of its own (the monthly and weekly grids): its
    // menus replace the frame's while it is the active view.
    virtual QList<QMenu*> menusPropios() { return {}; }

    // Commands forwarded by the frame's menus ("CopiarSel", "Contraer", ...);
    // false when the view does not know the command.
    virtual bool comando(const QString& nombre) {
        (void)nombre;
        return false;
    }
};
