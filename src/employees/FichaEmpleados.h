#pragma once

#include "database/FiltroEmpleado.h"
#include "employees/ComandosFicha.h"
#include "employees/CursosEmpleado.h"
#include "employees/ModeloEmpleados.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Database;

// What the employee card does, without its window: the employee shown, moving
// between employees (the row left is written first), the checks of the
// typed fields, the commands Aceptar / Nuevo / Eliminar, the filter, the
// quick sort and search, the copy from the previous employee and the save on
// closing. Message boxes go through MsgBox. The window shows what this holds
// and calls it; alCambiarActual tells it to show another employee.
class FichaEmpleados {
public:
    // The most characters of "Observaciones".
    static constexpr int LargoObservaciones = 250;

    explicit FichaEmpleados(Database& db);

    // Reads the employees and shows the first one; a company without employees
    // gets a new empty row in first-employee mode.
    void cargar();

    ModeloEmpleados& modelo() { return modelo_; }
    const ModeloEmpleados& modelo() const { return modelo_; }
    CursosEmpleado& cursos() { return cursos_; }

    // ---- The employee shown.
    int fila() const { return fila_; }     // row of the model shown; -1 for none
    int clave() const;                     // its key in the model; 0 for none
    const Empleado* actual() const;
    bool esNueva() const;                  // not yet written
    // Moves to a row of the model (clamped to the rows shown). The row left is
    // written first with its courses; when that is refused the refusal is
    // told and the card stays: false.
    bool irAFila(int fila);
    bool primero() { return irAFila(0); }
    bool anterior() { return irAFila(fila_ - 1); }
    bool siguiente() { return irAFila(fila_ + 1); }
    bool ultimo() { return irAFila(modelo_.filas() - 1); }
    // Shows that employee: found among the rows shown, or after the filter is
    // removed. False when the company has no such employee.
    bool irAEmpleado(int idEmpleado);

    // ---- Typing. Sets a field of the employee shown and marks the card changed.
    MotivoRechazo ponerValor(int campo, const QVariant& valor);
    // The check of a box when the planner leaves it.
    struct Comprobacion {
        bool aceptar = true; // false: the focus stays in the box
        QString texto;       // what the box shows afterwards
        bool rojo = false;   // an unreadable date: the box turns red
        std::optional<int> dia; // a date box: the date read (none when empty or red)
    };
    Comprobacion comprobarCampo(int campo, const QString& texto);
    // The department box when it is left: trimmed; more than 50 characters
    // refused with its message.
    Comprobacion comprobarDepartamento(const QString& texto);
    // Ctrl+2: the value of that field of the employee before the one shown,
    // in the order of the last quick sort (ascending), every employee counted;
    // nullopt on the first one.
    std::optional<QVariant> valorAnterior(int campo) const;

    // ---- Commands of the three buttons.
    // "Aceptar" with the texts of the three date boxes: true when the card may
    // close (the checks told their message otherwise).
    bool aceptar(const QString& antiguedad, const QString& nacimiento, const QString& cese);
    // "Nuevo": removes the filter and the sort, writes the row left and starts
    // a new employee. False when the row left was refused.
    bool nuevo();
    // "Eliminar", with its question and its rules.
    ComandosFicha::TrasEliminar eliminar();
    // The save when the card closes: writes what is pending on the employee
    // shown. A refusal is told and keeps the card open the first time; asked
    // again, the employee's changes are dropped (said so) and the card closes.
    bool guardarAlCerrar();

    // ---- Filter.
    // The dialog of the filter command; tests set their own answer.
    using PedirFiltro = std::function<std::optional<FiltroEmpleado>(int campoInicial)>;
    void ponerPedirFiltro(PedirFiltro f) { pedirFiltro_ = std::move(f); }
    void filtrarEmpl();
    void aplicarFiltro(const FiltroEmpleado& filtro);
    void quitarFiltro();
    bool filtrado() const { return modelo_.filtro().has_value(); }
    const std::optional<FiltroEmpleado>& filtro() const { return modelo_.filtro(); }

    // ---- Quick sort and search.
    // A box got the focus (its column); the department box does not restart
    // the direction.
    void campoActivo(int campo, bool reiniciarSentido = true);
    int campoActivoActual() const { return campoActivo_; }
    void ordenarRapido();
    QString tipOrdenar() const;
    // Enter in the search box: false when nothing else matches (the click
    // sound plays).
    bool buscarRapido(const QString& texto);

    // ---- What the window shows.
    // "Registro: 3º de 12" + 59 blanks + the nickname.
    QString tituloRegistro() const;
    QString textoEdad() const;
    QString textoTrienios() const;
    bool cursosVisibles() const { return cursosVisibles_; }
    bool primerEmpleado() const { return primerEmpleado_; }
    bool cambios() const { return bolCambios_; }
    void marcarCambios() { bolCambios_ = true; }
    // The full menus (true) or the employee-only menus of the main window
    // that the card gives when it is activated, deactivated or closed: the
    // employee-only menus while its one row is new, or (but when deactivated)
    // while that row's nickname box is empty.
    enum class Momento { Activacion, Desactivacion, Cierre };
    bool menusCompletos(Momento momento, bool apodoVacio) const;

    struct Boton {
        bool habilitado = true;
        QString tip;
    };
    // The tool-bar state of the buttons the rows decide, by key.
    Boton boton(const QString& clave) const;

    std::function<void()> alCambiarActual;

private:
    bool escribirActual(VentanaEmpleados ventana);
    void contarRechazo(const ResultadoGuardar& r, VentanaEmpleados ventana);
    void mostrar(int fila);
    ModeloEmpleados copiaCompleta() const;

    Database& db_;
    ModeloEmpleados modelo_;
    CursosEmpleado cursos_;
    ComandosFicha::OrdenRapido orden_;
    PedirFiltro pedirFiltro_;
    int fila_ = -1;
    int campoActivo_ = -1;
    bool bolCambios_ = false;
    bool cursosVisibles_ = true;
    bool primerEmpleado_ = false;
    int claveRechazada_ = 0; // the row whose save on closing was refused once
};
