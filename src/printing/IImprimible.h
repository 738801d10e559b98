#pragma once

#include "printing/DestinoImpresion.h"

// A window that prints: what the print dispatcher and the print dialog ask of
// it. A view implements it beside IVista.
class IImprimible {
public:
    virtual ~IImprimible() = default;
    // Draws the whole printout on the target under the page protocol and
    // finishes it (Imprimir::FinImpresion). Raise to report a failure.
    virtual void imprimir(DestinoImpresion& d) = 0;
    // Size in points of the printout's font (its list's font); 0 keeps 8.25.
    virtual double tamanoFuenteImpresion() const { return 0; }
    // True when the printout is made only in landscape (the grids, the employee list).
    virtual bool soloHorizontal() const { return false; }
    // The dialog's choice of names: full names (true) or nicknames.
    virtual void ponerNombreCompleto(bool completo) { (void)completo; }
    // False hides the footer note of the dialog (the merge report prints none).
    virtual bool llevaNota() const { return true; }
    // False keeps the dialog from storing its remembered settings (employee list).
    virtual bool guardaAjustes() const { return true; }
    // True shows the weekly grid's choices (compact mode, secondary lines).
    virtual bool opcionesSemanales() const { return false; }
    // The dialog's secondary-lines choice, set before every printout.
    virtual void ponerLineasSecundarias(bool lineas) { (void)lineas; }
};
