#pragma once

#include <QString>
#include <functional>
#include <optional>

class IMarcoPrincipal;

// Principal.MDIForm_Load: the one place where a company is opened, at start
// and whenever another company replaces the open one (the callers close the
// old one first and name the new one as the last company of the settings).
class SecuenciaApertura {
public:
    // The state the window is left in.
    enum class Resultado { Terminar, SinEmpresa, SinEmpleados, Completa };

    // What the sequence calls in other subsystems, each replaceable (tests,
    // and steps whose subsystem is not there yet do nothing).
    struct Enlaces {
        std::function<bool()> instanciaUnica;      // false: another copy runs
        std::function<void()> festivosAMatriz;     // the holiday tables
        std::function<void()> dlgNueva;            // the first-employee prompt
        std::function<void()> importarEmpleados;   // Menus.ImportarEmpleados
        std::function<void()> abrirFichaEmpleados; // the employee card, ready for a new one
        std::function<void()> abreFrmInicio;       // the start view
        std::function<bool()> hayImpresora;
    };
    static Enlaces enlacesPorDefecto();

    explicit SecuenciaApertura(IMarcoPrincipal& marco, Enlaces enlaces = enlacesPorDefecto());
    Resultado MDIForm_Load();

    // The path a command line names: quotes around it dropped; nullopt when it
    // does not end in "kvn" (any case).
    static std::optional<QString> rutaDeLineaComandos(const QString& linea);
    // The first day of Opciones row 1: a day number or an ISO date; nullopt
    // when the text is neither.
    static std::optional<int> primerDiaDeTexto(const QString& texto);

private:
    // Steps 8 to 23 on the company at `ruta` (absolute, existing, writable);
    // once more when the file was found damaged and repaired on the way.
    Resultado abrirEmpresa(const QString& ruta);
    // nullopt: the file was repaired and is to be opened again.
    std::optional<Resultado> pasosEmpresa(const QString& ruta);
    void leerOpciones();
    bool copiasDeSeguridad(); // false: the saved version could not be written
    // nullopt: the file was repaired and is to be opened again.
    std::optional<Resultado> empleados();
    // After a failed step: when the file is damaged the repair is offered
    // (once per open); true when it was repaired and the connection closed.
    bool reparada();

    IMarcoPrincipal& marco_;
    Enlaces enlaces_;
    bool reparacionOfrecida_ = false;
};
