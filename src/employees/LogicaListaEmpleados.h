#pragma once

#include "employees/CamposListado.h"
#include "employees/ModeloEmpleados.h"
#include "employees/ModeloTablaEmpleados.h"

#include <optional>

// What the employee list window does, without the window: the table over the
// employee model, new rows, deletes, sort, filter, restore, the exports with
// the filter in force, the rows to print, and the save on closing.
//
// Closing: the first close request saves the batch and keeps the window open
// when the save is refused (the batch stays, for correction); a second request
// without any edit in between saves again and lets the window go, the batch
// being dropped when it is refused again. Every refusal is told.
class LogicaListaEmpleados {
public:
    explicit LogicaListaEmpleados(Database& db);
    LogicaListaEmpleados(); // on the open company

    // Reads the employees; a company without any gets one new empty row.
    void cargar();

    ModeloEmpleados& modelo() { return modelo_; }
    ModeloTablaEmpleados& tabla() { return tabla_; }

    // A new row at the end (the filter is removed first); returns its row.
    int nuevo();
    // Asks and deletes the employee of the row. False when not deleted
    // (answered No, or the company would keep no employee: told).
    bool eliminar(int fila);
    // Sorts by the column: ascending, or descending when already ascending on
    // it. The table's current cell and selection stay on their employee.
    void ordenar(int columna);
    // Applies the filter. When no row passes it, the filter is dropped and
    // the planner told; returns whether the filter is in force.
    bool filtrar(const FiltroEmpleado& filtro);
    void quitarFiltro();
    bool filtrado() const { return modelo_.filtro().has_value(); }
    // Asks and drops every pending change.
    bool restaurar();

    // A cell's text or department changed: the next close is a first request.
    void cambioCelda() { bolAvisado_ = false; }
    // The close request; false keeps the window open.
    bool QueryUnload();
    // True once a save wrote something (the other views are then refreshed).
    bool escrito() const { return escrito_; }
    // The key of the row a refused save named (0 when none).
    int claveRechazada() const { return claveRechazada_; }

    // The exports of the employees with the filter in force.
    void exportarTexto() const;
    void exportarHoja() const;

    // The rows shown, pending edits included, in the list's order.
    std::vector<FilaListado> filasImprimir() const;
    // The columns chosen for the printout.
    DisposicionListado varAnchuras;

private:
    bool GuardarMe();

    ModeloEmpleados modelo_;
    ModeloTablaEmpleados tabla_;
    bool bolAvisado_ = false;
    bool escrito_ = false;
    int claveRechazada_ = 0;
};
