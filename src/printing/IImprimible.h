#pragma once

#include "printing/DestinoImpresion.h"

// A window that prints: what the print dispatcher and the print dialog ask of
// it. A view implements it beside IVista; the main window's print command then
// opens the general print dialog for it (RegistroImpresion).
//
//   class TiposDia : public QWidget, public IVista, public IImprimible {
//       void imprimir(DestinoImpresion& d) override {
//           const double x = 200 + d.lngOffsetX();
//           d.CurrentY = 300 + d.lngOffsetY();
//           for (each row) {
//               if (d.CurrentY - d.lngOffsetY() + alto + 800 > d.impresora().ScaleHeight) {
//                   Imprimir::FinPagina(d);          // footer line, next page
//                   d.CurrentY = 300 + d.lngOffsetY(); // header of the new page
//               }
//               d.CurrentX = x; d.Print(texto);
//           }
//           Imprimir::FinImpresion(d, x);              // note, footer line, end
//       }
//   };
//
// A list window prints its list with clsImprimirListView (over a ListaDeModelo
// of its view) and returns tamanoFuenteLista(view) as its font size.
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
    // How many printer documents the printout makes (the year of every
    // employee is one document each); a PDF printout writes one file each.
    virtual int documentosImpresion() const { return 1; }
    // The dialog's secondary-lines choice, set before every printout.
    virtual void ponerLineasSecundarias(bool lineas) { (void)lineas; }
};
