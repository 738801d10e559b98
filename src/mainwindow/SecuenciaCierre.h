#pragma once

#include <functional>

// Principal.MDIForm_Unload: the end of a company's use when the main window
// closes (the views are closed before). Asks the save question unless the
// option GuardarSiempreAlCerrar is set or nothing changed: Cancel keeps the
// program open, No puts the saved version back, Yes (or no question) cleans
// the company (compacting it when flagged) and writes what the next start
// needs.
class SecuenciaCierre {
public:
    struct Enlaces {
        std::function<void()> escribirSettings;
        std::function<void()> escribirOpciones;
        std::function<void()> escribePrimerDia;
        std::function<bool()> compactar;       // BaseDatos.CompactaDB
        std::function<void()> limpiar;         // BaseDatos.LimpiarEmpresa
        std::function<bool()> reponerRespaldo; // Menus.ReponerRespaldo
        std::function<void()> cerrarFormularios;
        std::function<void()> menuSoloEmpleados;
        std::function<void()> habilitaMenus;
        std::function<void()> abreFrmInicio;
    };
    static Enlaces enlacesPorDefecto();

    explicit SecuenciaCierre(Enlaces enlaces = enlacesPorDefecto());
    // True when the closing is cancelled (the program stays open).
    bool MDIForm_Unload();

private:
    Enlaces e_;
};
