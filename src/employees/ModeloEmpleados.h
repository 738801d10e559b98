#pragma once

#include "database/FiltroEmpleado.h"
#include "employees/Empleado.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

class Database;
class CursosEmpleado;

// Why a change or a save of the employees is refused.
enum class MotivoRechazo {
    Ninguno,
    ApodoDuplicado,  // another employee has the nickname (case and accents do not count)
    ApodoVacio,      // the nickname is missing or blank
    FilaVacia,       // a new row without any data, in a batch with other changes
    UltimoEmpleado,  // the company would keep no employee
    Otro,            // any other failure of the company file (detalle says which)
};

// Where a refusal is told: each window words it its own way.
enum class VentanaEmpleados {
    Lista,           // the list's save on closing
    ListaSegundo,    // the list's save on a second close request (changes discarded)
    Ficha,           // the card's save on closing
    FichaFila,       // the card writing the row it leaves, or starting a new one
};

// A refusal: the row (its key in the model), the reason and the engine's text.
struct ResultadoGuardar {
    bool ok = true;
    int clave = 0;                        // key of the refused row; 0 when none
    MotivoRechazo motivo = MotivoRechazo::Ninguno;
    QString detalle;                      // the engine's description for Otro
    explicit operator bool() const { return ok; }
};

namespace Empleados {
// The Spanish message of a refusal in a window, and its help context (0: no
// help button). Empty text when the window shows nothing for that reason.
QString TextoRechazo(MotivoRechazo motivo, VentanaEmpleados ventana, const QString& detalle = {});
int AyudaRechazo(MotivoRechazo motivo, VentanaEmpleados ventana);
// The box style (Msg flags: icon, help button) of that message.
int EstiloRechazo(MotivoRechazo motivo, VentanaEmpleados ventana);
// Shows the refusal through MsgBox as the window words it (nothing for an
// empty text or an ok result).
void MostrarRechazo(const ResultadoGuardar& resultado, VentanaEmpleados ventana);
// The refusal of a delete that would leave the company without employees:
// "No es posible borrar este empleado. Al menos tiene que haber un empleado
// en la empresa." (help 1031).
QString TextoUltimoEmpleado();
constexpr int AyudaUltimoEmpleado = 1031;
} // namespace Empleados

// All employees of the open company with the changes pending on them: the
// list and the card work on it. Rows are named by a key that stays while the
// model lives: the IdEmpleado of a written row, a negative number for a new
// row (a new row keeps its key after it is written; claveDeId() finds it).
//
// Reads go to the company file only in cargar(); writes only in guardar() and
// guardarFila(), each one transaction begun and ended inside the call, so no
// transaction stays open while the planner edits. After a write the employee
// collections are rebuilt (Utilidades::NuevaColEmpl) and glbModificado is set.
class ModeloEmpleados {
public:
    explicit ModeloEmpleados(Database& db);
    ModeloEmpleados(); // on the open company (glbConexion)

    // Reads every employee with one query, sorted by nickname; drops the
    // batch, the sort and the filter. Errors are raised.
    void cargar();

    // ---- Rows shown: the current order, under the filter, without deleted rows.
    int filas() const { return int(visibles_.size()); }
    int clave(int fila) const { return visibles_.at(std::size_t(fila)); }
    // The row shown for a key; -1 when it is not shown (filtered or deleted).
    int fila(int clave) const;
    // The key of the employee with this IdEmpleado; 0 when none.
    int claveDeId(int idEmpleado) const;
    const Empleado& empleado(int clave) const;
    const Empleado& empleadoEnFila(int fila) const { return empleado(clave(fila)); }
    // Every row of the company (filter or not, deleted rows apart).
    int total() const;

    // ---- Editing (nothing reaches the file until a save).
    // Appends a new empty row at the end of the order; returns its key. A new
    // row that stays empty is no change.
    int nuevo();
    // Sets one field (see Empleados::Normalizar). Returns what is wrong with
    // it: ApodoVacio (a blank nickname) and Otro (a date text that cannot be
    // read, or the id) leave the field as it was; ApodoDuplicado sets the
    // nickname all the same, so the window can warn at once while the save
    // refuses it until it is corrected.
    MotivoRechazo ponerValor(int clave, int campo, const QVariant& valor);
    // Whether the nickname could be this row's: ApodoVacio, ApodoDuplicado
    // (against every other row, written or pending) or Ninguno.
    MotivoRechazo comprobarApodo(int clave, const QString& apodo) const;
    // Marks the row deleted (a new row simply goes). Refused with
    // UltimoEmpleado when fewer than two rows of the company remain.
    MotivoRechazo eliminar(int clave);
    // True when an insert with data, an edit that differs from the file, or a
    // delete is pending.
    bool hayCambios() const;
    bool pendiente(int clave) const; // this row is new with data, changed or deleted
    // Drops every pending change: new rows go, deleted rows come back, edits
    // are undone; the order and the filter stay.
    void restaurar();
    // Undoes the pending changes of one row (a new row goes).
    void restaurarFila(int clave);
    // Rows of employees deleted from the company since they were read go,
    // unless they hold an edit of their own (its save tells it cannot be
    // written). Returns how many went.
    int quitarAusentes();

    // ---- Writing.
    // Writes the whole batch in one transaction: deletes (with the employee's
    // shifts, departments worked, day extras, incidences and courses), then
    // edits (only the columns changed), then inserts. The courses given (those of the row claveCursos;
    // 0: of the employee cursos->idEmpleado()) are written with their
    // employee. Nothing pending writes nothing and returns ok (empty new rows
    // stay in the model). A new row left empty beside other changes is
    // refused (FilaVacia). On a refusal everything is rolled back and the
    // batch stays as it was, for correction.
    ResultadoGuardar guardar(CursosEmpleado* cursos = nullptr, int claveCursos = 0);
    // Writes one row (and its courses, when given) now in one transaction:
    // the card leaving a row. A row without pending changes and courses
    // without changes write nothing. An empty new row is refused (FilaVacia).
    ResultadoGuardar guardarFila(int clave, CursosEmpleado* cursos = nullptr);

    // ---- Order and filter of the rows shown.
    // Sorts by a field; texts by the program's collation, dates by day,
    // missing values first. Stable: equal rows keep their order.
    void ordenar(int campo, bool ascendente);
    int campoOrden() const { return campoOrden_; }   // -1: load order (nickname)
    bool ordenAscendente() const { return ascendente_; }
    // Sort as the list's "Ordenar" and header click do: ascending, or
    // descending when that field is already ascending.
    void alternarOrden(int campo);
    void quitarOrden(); // back to nickname order

    // Shows only the rows the filter accepts (pending values count); nullopt
    // shows all. Returns the number of rows shown. A filter that is not
    // valid() raises KvError 5 and changes nothing.
    int ponerFiltro(const std::optional<FiltroEmpleado>& filtro);
    const std::optional<FiltroEmpleado>& filtro() const { return filtro_; }

    // The rows shown, with their pending values, in order: for printing.
    std::vector<Empleado> instantanea() const;

private:
    struct Fila {
        Empleado actual;
        Empleado original;   // as read or last written (empty for a new row)
        bool nueva = false;
        bool borrada = false;
    };
    Fila& filaDe(int clave);
    const Fila& filaDe(int clave) const;
    bool conDatos(const Fila& f) const;
    void recalcularVisibles();
    void indexarVisibles();
    void ordenarClaves(std::vector<int>& claves) const;
    ResultadoGuardar comprobar(const std::vector<int>& claves) const;
    ResultadoGuardar escribir(const std::vector<int>& claves, CursosEmpleado* cursos,
                              int claveCursos);
    void despuesDeEscribir();

    Database* db_;
    QHash<int, Fila> filas_;
    std::vector<int> orden_;      // every key, in the current order
    std::vector<int> visibles_;   // keys shown
    QHash<int, int> posicion_;    // key -> row shown
    int siguienteNueva_ = -1;
    int campoOrden_ = -1;
    bool ascendente_ = true;
    std::optional<FiltroEmpleado> filtro_;
};
