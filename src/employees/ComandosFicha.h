#pragma once

#include <QString>
#include <functional>
#include <optional>

// The employee card's commands that need no window: the quick sort's
// direction, what the delete command asks and what it shows afterwards, and
// the opener of the employee's statistics.
namespace ComandosFicha {

// The quick sort ("Ordenar"): sorts on the field that last had the focus,
// ascending first, then the other way at each press; moving the focus to a
// text box starts again ascending.
class OrdenRapido {
public:
    struct Orden {
        QString campo;   // column name of the field (one of Empleados' columns)
        bool ascendente; // true "ASC", false "DESC"
    };
    // A field box got the focus: its column becomes the active field and the
    // next sort ascends. The department box passes reiniciar = false (it does
    // not reset the direction).
    void campoActivo(const QString& campo, bool reiniciar = true);
    // The "Ordenar" press: the order to apply, then the direction turns.
    // nullopt, with nothing changed, while no field had the focus.
    std::optional<Orden> ordenar();
    const QString& campoOrden() const { return campoOrden_; }
    bool siguienteAscendente() const { return ascendente_; }

private:
    QString campoActivo_;
    QString campoOrden_;
    bool ascendente_ = true;
};

// What the card shows once the delete command ran.
enum class TrasEliminar {
    Nada,           // refused, or the planner said No: nothing changed
    Primero,        // the employee was deleted: show the first employee
    PrimerEmpleado, // the last employee was deleted: a new empty employee in
                    // first-employee mode (courses hidden, the mark shown)
};

// The card's side of the delete command.
struct AccionesEliminar {
    std::function<void()> borrarActual;  // deletes the employee shown (pending)
    std::function<void()> quitarFiltro;  // removes the card's filter
    std::function<int()> filasRestantes; // employees left with no filter
};

// The delete command of the card showing `filasVisibles` employees under its
// filter (hayFiltro). With more than one shown, or one under a filter, it asks
// "¿Confirma que quiere eliminar el registro de este empleado?"; Yes deletes.
// The only employee of the company is never deleted without a filter ("No es
// posible borrar este empleado. ..."); under a filter the filter is removed
// after the delete, and when no employee is left the planner is told that a
// new one will be asked for. The card marks itself changed unless Nada.
TrasEliminar Eliminar(int filasVisibles, bool hayFiltro, const AccionesEliminar& acciones);

// The employee's statistics ("Stat"): the individual statistics window for the
// employee over the company's first to last shift day (day 0 to day 0 when
// the company has no shift). An employee not yet saved (id 0 or less) has no
// statistics: error 94 is raised and nothing opens.
void AbreMeStats(int idEmpleado);

} // namespace ComandosFicha
