#pragma once

#include <QString>
#include <functional>

class DestinoImpresion;
class VistaDia;

// The printout of a day view, a copy of the canvas as laid out on screen: a
// page header (company, page, title lines, the day and the hour scale), then
// per line the name, the frame and the bars (and the row total, the
// department headers), page breaks, an optional closing block, the footer
// note and the footer. A failing step is logged and skipped; the document is
// always ended.
struct ImpresionDia {
    QString lineaExtra;      // a title line under "Turnos Diarios" (the department)
    double margenY = 1400;   // where the first line of a page stands
    bool nombresNegrita = true;
    bool escalaBajaEnPrimera = false; // the scale one line lower on page 1 (the department header line)
    double anchoCentrado = 0; // the width, in twips, centred on the paper; 0: the window's width
    double altoEscala = 210;  // how far above the first line of a page the hour scale stands
    double reservaFila = 300; // room a row needs below the position before a break
    // The closing block (the day's totals), drawn from the left margin.
    std::function<void(DestinoImpresion& d, double x, double margenY)> bloqueFinal;

    void imprimir(DestinoImpresion& d, const VistaDia& v, bool nombreCompleto) const;
};
